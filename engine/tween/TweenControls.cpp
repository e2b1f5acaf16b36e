/*
 * Forwards every call on a weak tween handle to the TweenCore behind it. A method first takes a
 * lock through one of three gates: Live for most settings and for state, Controllable for moving
 * or pausing the play head, Unstarted for loops and delay. If the gate gives null, the call has no
 * effect, or returns a zero or false state. The lock held in `core` keeps the tween in memory
 * until the method returns, even when a callback drops its last other owner.
 */
#include "engine/tween/TweenControls.hpp"

#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
namespace {

void Refuse(const char* what, const char* why) { Log::Warning(std::string("[Tween] ") + what + " ignored: " + why); }

}  // namespace

template <typename Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Live() const {
  // A lock that succeeds is not enough: a killed core can stay in the manager's list until the end
  // of a step. A finished one kept by SetAutoKill(false) still counts as live.
  auto core = core_.lock();
  return core && !core->killed() ? core : nullptr;
}

template <typename Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Controllable(const char* what) const {
  auto core = Live();
  if (core && core->nested()) {
    Refuse(what, "the tween is driven by its sequence");
    return nullptr;
  }
  return core;
}

template <typename Self>
std::shared_ptr<TweenCore> TweenControls<Self>::Unstarted(const char* what) const {
  auto core = Live();
  if (!core) return nullptr;
  // Loops and delay feed FullDuration and Locate, so changing them midway would make the play head
  // jump to another loop or fraction.
  if (core->started()) {
    Refuse(what, "the tween has started");
    return nullptr;
  }
  if (core->nested()) {
    Refuse(what, "the tween's time is part of its sequence");
    return nullptr;
  }
  return core;
}

template <typename Self>
Self& TweenControls<Self>::SetEase(Ease ease, double overshoot) {
  if (auto core = Live()) {
    core->ease = ease;
    core->overshoot = overshoot;
    // EasedFraction prefers a curve to `ease`, so a curve left in place would hide the new ease.
    core->curve.reset();
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
  if (auto core = Live()) core->curve = std::make_shared<const AnimationCurve>(curve);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (auto core = Unstarted("SetLoops")) {
    // Any negative count becomes -1 and zero becomes 1: -5 loops forever, 0 plays once, 3 stays 3.
    core->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    core->loopType = type;
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetDelay(double seconds) {
  // Negative values and NaN both fail the comparison and give no delay.
  if (auto core = Unstarted("SetDelay")) core->delay = seconds > 0 ? seconds : 0;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
  // Once the tween has started this is dropped without a warning. Unlike the delay, it may still
  // be set on a tween inside a sequence.
  if (auto core = Live(); core && !core->started()) core->relative = relative;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::From(bool relative) {
  if (auto core = Live(); core && !core->MakeFrom(relative))
    Refuse("From", "only a tween of one value that has not started can play from a value");
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
  if (auto core = Live()) core->timeMode = unscaled ? TimeMode::Unscaled : TimeMode::Scaled;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetTimeScale(double scale) {
  // A scale that is zero, negative or not finite becomes 0. The tween then stands still but is not
  // paused, so IsPlaying still says true.
  if (auto core = Live()) core->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
  if (auto core = Live()) core->autoKill = autoKill;
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetId(std::string id) {
  if (auto core = Live()) core->id = std::move(id);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetTarget(Ref<Object> target) {
  if (auto core = Live()) {
    core->target = target.handle();
    core->sharedTarget.reset();
    // targetState looks at this flag first, so it must be cleared or the object set here would be
    // passed over.
    core->hasSharedTarget = false;
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::SetTarget(const std::shared_ptr<const void>& target) {
  if (auto core = Live()) {
    core->sharedTarget = target;
    // The flag tells a target that has gone from one that was never set. A null `target` therefore
    // reads as gone, and the tween dies silently at its next move.
    core->hasSharedTarget = true;
    core->target = {};
  }
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnStart(Callback callback) {
  if (auto core = Live()) core->onStart = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnUpdate(Callback callback) {
  if (auto core = Live()) core->onUpdate = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnStepComplete(Callback callback) {
  if (auto core = Live()) core->onStepComplete = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnComplete(Callback callback) {
  if (auto core = Live()) core->onComplete = std::move(callback);
  return self();
}

template <typename Self>
Self& TweenControls<Self>::OnKill(Callback callback) {
  if (auto core = Live()) core->onKill = std::move(callback);
  return self();
}

template <typename Self>
void TweenControls<Self>::Pause() {
  if (auto core = Controllable("Pause")) core->SetPaused(true);
}

template <typename Self>
void TweenControls<Self>::Play() {
  if (auto core = Controllable("Play")) core->SetPaused(false);
}

template <typename Self>
void TweenControls<Self>::Restart(bool includeDelay) {
  auto core = Controllable("Restart");
  if (!core) return;
  core->Rewind();
  // Rewind has put the play head at 0. With a delay of 2 this moves it to 2, where loop 0 begins;
  // OnStart does not fire again if the tween had started before.
  if (!includeDelay && core->delay > 0) core->Goto(core->delay, true);
  core->SetPaused(false);
}

template <typename Self>
void TweenControls<Self>::Rewind() {
  if (auto core = Controllable("Rewind")) {
    core->Rewind();
    // Without the pause the next frame would play it forward from the start again.
    core->SetPaused(true);
  }
}

template <typename Self>
void TweenControls<Self>::Complete() {
  auto core = Controllable("Complete");
  if (!core) return;
  core->Finish();
  // Finish leaves endless loops alone, and a callback may have moved the tween back, so only one
  // that really ended is killed.
  if (core->complete() && core->autoKill) core->Kill(false);
}

template <typename Self>
void TweenControls<Self>::Kill(bool complete) {
  auto core = Controllable("Kill");
  if (!core) return;
  if (complete) core->Finish();
  core->Kill(false);
}

template <typename Self>
void TweenControls<Self>::Goto(double seconds, bool andPlay) {
  auto core = Controllable("Goto");
  if (!core) return;
  // The pause state is set after the move, so `andPlay` overrides whatever a callback on the way
  // chose.
  core->Goto(seconds, true);
  core->SetPaused(!andPlay);
}

template <typename Self>
bool TweenControls<Self>::IsActive() const {
  return Live() != nullptr;
}

template <typename Self>
bool TweenControls<Self>::IsPlaying() const {
  auto core = Live();
  return core && !core->paused() && !core->complete();
}

template <typename Self>
bool TweenControls<Self>::IsComplete() const {
  auto core = Live();
  return core && core->complete();
}

template <typename Self>
double TweenControls<Self>::Elapsed(bool includeLoops) const {
  auto core = Live();
  if (!core) return 0;
  const double played = std::max(0.0, core->elapsed() - core->delay);
  if (includeLoops) return played;
  // At the end all loops are counted as completed, and the subtraction below would give 0. Take 3
  // loops of 2 seconds after a delay of 1: at elapsed 6, played is 5 and the result 5 - 2 * 2 = 1;
  // at elapsed 7 it is 2, not 6 - 3 * 2 = 0.
  if (core->complete()) return core->LoopDuration();
  return std::max(0.0, played - core->completedLoops() * core->LoopDuration());
}

template <typename Self>
double TweenControls<Self>::Duration(bool includeLoops) const {
  auto core = Live();
  if (!core) return 0;
  if (!includeLoops) return core->LoopDuration();
  return core->FullDuration() - core->delay;
}

template <typename Self>
int TweenControls<Self>::CompletedLoops() const {
  auto core = Live();
  return core ? core->completedLoops() : 0;
}

// The template bodies are in this source file, so a new kind of handle needs its own instantiation
// here to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine
