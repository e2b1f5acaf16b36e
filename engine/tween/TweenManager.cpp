/*
 * Creates tweens, owns them and moves them once per frame. The factory methods wrap a target in a
 * tweener and pass it to Add; the frame step then calls Step, which advances each tween and
 * finally sweeps out those that were killed or taken over by a sequence. Bulk commands collect
 * their tweens with Matching and then run Act over that copy. Callbacks may call back into the
 * manager at nearly any point, which is why additions are parked and removals put off while a step
 * runs.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/tween/EmptyTweener.hpp"
#include "engine/tween/RotationTweener.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/ShakeTweener.hpp"

namespace engine {
namespace {

// Rounds of zero steps for tweens made inside callbacks of tweens made inside
// callbacks…; what is left after them starts with the next frame.
constexpr int kNewTweenRounds = 4;

// Gives a reference into `v`, so it serves for reading and for writing. Any axis other than 0 or 1
// means z.
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  // The lambda holds `this`, so the destructor must remove the step before the manager goes.
  phase_ = engine_.AddFrameStep(FramePhase::Tweens, [this] {
    const Clock& clock = engine_.clock();
    Step(clock.deltaTime(), clock.unscaledDeltaTime());
  });
}

TweenManager::~TweenManager() {
  engine_.RemoveFrameStep(phase_);
  // Silently: callbacks must not run into a world that is being torn down.
  for (auto& core : tweens_) core->Kill(true);
  for (auto& core : pending_) core->Kill(true);
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  // The handle has to be made before the core is moved into the list.
  Tween handle{std::weak_ptr<TweenCore>(core)};
  (stepping_ ? pending_ : tweens_).push_back(std::move(core));
  return handle;
}

Tween TweenManager::MakeFade(Handle target, std::function<Color()> getter, std::function<void(const Color&)> setter,
                             float alpha, double duration) {
  // Each write reads the whole colour again and replaces only its alpha, so changes made to red,
  // green and blue meanwhile survive. Without a getter the start reads as 0, and without both
  // functions nothing is written.
  return Make<float>(
      target, [getter] { return getter ? getter().a : 0.0f; },
      [getter, setter](const float& a) {
        if (!getter || !setter) return;
        Color c = getter();
        c.a = a;
        setter(c);
      },
      alpha, duration);
}

Tween TweenManager::Move(Ref<Transform> t, const Vector3& to, double duration) {
  // Both lambdas test `t` because they can outlive the transform: one that is gone reads as zero
  // and is not written.
  return Make<Vector3>(
      t.handle(), [t] { return t ? t->position() : Vector3{}; },
      [t](const Vector3& p) {
        if (t) t->SetPosition(p);
      },
      to, duration);
}

Tween TweenManager::LocalMove(Ref<Transform> t, const Vector3& to, double duration) {
  return Make<Vector3>(
      t.handle(), [t] { return t ? t->localPosition() : Vector3{}; },
      [t](const Vector3& p) {
        if (t) t->SetLocalPosition(p);
      },
      to, duration);
}

Tween TweenManager::MoveAxis(Ref<Transform> t, int axis, float to, double duration, bool local) {
  // Reads the other axes afresh at every step, so X and Y moves compose.
  auto read = [t, local] { return local ? t->localPosition() : t->position(); };
  return Make<float>(
      t.handle(),
      [t, read, axis] {
        // This test must come before read(), which dereferences `t` unchecked.
        if (!t) return 0.0f;
        Vector3 p = read();
        return Axis(p, axis);
      },
      [t, read, axis, local](const float& v) {
        if (!t) return;
        Vector3 p = read();
        Axis(p, axis) = v;
        if (local) {
          t->SetLocalPosition(p);
        } else {
          t->SetPosition(p);
        }
      },
      to, duration);
}

Tween TweenManager::Rotate(Ref<Transform> t, const Vector3& euler, double duration, RotateMode mode) {
  return Add(std::make_shared<RotationTweener>(t, euler, duration, mode, RotationTweener::Space::World));
}

Tween TweenManager::LocalRotate(Ref<Transform> t, const Vector3& euler, double duration, RotateMode mode) {
  return Add(std::make_shared<RotationTweener>(t, euler, duration, mode, RotationTweener::Space::Local));
}

Tween TweenManager::Scale(Ref<Transform> t, const Vector3& to, double duration) {
  // The fallback is one rather than zero, the scale that changes nothing.
  return Make<Vector3>(
      t.handle(), [t] { return t ? t->localScale() : Vector3::One(); },
      [t](const Vector3& s) {
        if (t) t->SetLocalScale(s);
      },
      to, duration);
}

namespace {
constexpr std::uint64_t kShakeStream = 0x5ea4e;
}  // namespace

Tween TweenManager::ShakePosition(Ref<Transform> t, double duration, const Vector3& strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
  // Filled by position, so the order here must follow the fields of Settings.
  ShakeTweener::Settings settings{duration, strength, vibrato, randomness, snapping, fadeOut};
  if (!shakeRandom_) shakeRandom_ = engine_.random().Stream(kShakeStream);
  // Every shake draws from this one stream through a bare pointer, so shakeRandom_ must not be
  // reset or replaced while a shake may still draw.
  Random* random = &*shakeRandom_;
  auto range = [random](float min, float max) { return random->Range(min, max); };
  return Add(std::make_shared<ShakeTweener>(t, settings, std::move(range)));
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Add returns a plain Tween, so the Sequence handle is made here, before the core is moved away.
  Sequence handle{std::weak_ptr<TweenCore>(core)};
  Add(std::move(core));
  return handle;
}

Tween TweenManager::DelayedCall(double delay, Callback callback) {
  auto core = std::make_shared<EmptyTweener>(0);
  // A negative or NaN delay becomes 0. Even then the callback does not run inside this call but
  // when the tween is first stepped.
  core->delay = delay > 0 ? delay : 0;
  core->onComplete = std::move(callback);
  return Add(std::move(core));
}

// The result shares ownership, so the tweens found stay in memory whatever the callbacks do.
// Nested ones are left out because their sequence drives them; pending_ is searched so that tweens
// made during the current step are found too.
std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(
    const std::function<bool(const TweenCore&)>& match) const {
  std::vector<std::shared_ptr<TweenCore>> found;
  for (const auto* list : {&tweens_, &pending_})
    for (const auto& core : *list)
      if (!core->killed() && !core->nested() && match(*core)) found.push_back(core);
  return found;
}

// Returns how many tweens were acted on, not how many matched: if the first of three kills the
// second from a callback, the result is 2.
int TweenManager::Act(const std::vector<std::shared_ptr<TweenCore>>& tweens,
                      const std::function<void(TweenCore&)>& action) {
  int count = 0;
  for (const auto& core : tweens) {
    if (core->killed()) continue;  // an earlier one's callback got it
    action(*core);
    ++count;
  }
  return count;
}

void TweenManager::KillCore(TweenCore& core, bool complete) {
  // Finish has to come first, since a killed tween no longer moves and has lost its callbacks. An
  // endless tween is not finished, just killed where it stands.
  if (complete) core.Finish();
  core.Kill(false);
}

int TweenManager::KillTweensOf(Ref<Object> target, bool complete) {
  // A target gone already matches nothing: its tweens die on their own, silently.
  const Handle handle = target.handle();
  return Act(Matching([handle](const TweenCore& c) { return c.TargetIs(handle); }),
             [complete](TweenCore& c) { KillCore(c, complete); });
}

int TweenManager::PauseTweensOf(Ref<Object> target) {
  const Handle handle = target.handle();
  // Tweens that were paused already are counted as well.
  return Act(Matching([handle](const TweenCore& c) { return c.TargetIs(handle); }),
             [](TweenCore& c) { c.SetPaused(true); });
}

int TweenManager::PlayTweensOf(Ref<Object> target) {
  const Handle handle = target.handle();
  return Act(Matching([handle](const TweenCore& c) { return c.TargetIs(handle); }),
             [](TweenCore& c) { c.SetPaused(false); });
}

bool TweenManager::IsTweening(Ref<Object> target) const {
  const Handle handle = target.handle();
  // A finished tween kept by SetAutoKill(false) does not count, but a paused or delayed one does.
  return !Matching([handle](const TweenCore& c) { return c.TargetIs(handle) && !c.complete(); }).empty();
}

int TweenManager::KillTweensOf(const std::shared_ptr<const void>& target, bool complete) {
  // TargetIs compares owners rather than addresses, and a null target matches nothing.
  return Act(Matching([&target](const TweenCore& c) { return c.TargetIs(target); }),
             [complete](TweenCore& c) { KillCore(c, complete); });
}

int TweenManager::PauseTweensOf(const std::shared_ptr<const void>& target) {
  return Act(Matching([&target](const TweenCore& c) { return c.TargetIs(target); }),
             [](TweenCore& c) { c.SetPaused(true); });
}

int TweenManager::PlayTweensOf(const std::shared_ptr<const void>& target) {
  return Act(Matching([&target](const TweenCore& c) { return c.TargetIs(target); }),
             [](TweenCore& c) { c.SetPaused(false); });
}

int TweenManager::Kill(std::string_view id, bool complete) {
  // Ids need not be unique; every match outside a sequence is acted on.
  return Act(Matching([id](const TweenCore& c) { return c.id == id; }),
             [complete](TweenCore& c) { KillCore(c, complete); });
}

int TweenManager::Pause(std::string_view id) {
  return Act(Matching([id](const TweenCore& c) { return c.id == id; }), [](TweenCore& c) { c.SetPaused(true); });
}

int TweenManager::Play(std::string_view id) {
  return Act(Matching([id](const TweenCore& c) { return c.id == id; }), [](TweenCore& c) { c.SetPaused(false); });
}

void TweenManager::KillAll(bool complete) {
  // Tweens that callbacks create during this call are not in the collected list and live on.
  Act(Matching([](const TweenCore&) { return true; }), [complete](TweenCore& c) { KillCore(c, complete); });
}

std::size_t TweenManager::activeCount() const {
  return Matching([](const TweenCore&) { return true; }).size();
}

void TweenManager::Advance(TweenCore& core, double scaledSeconds, double unscaledSeconds) {
  // A tween put into a sequence stays in the list until the end of the step; moving it here as
  // well would advance it twice.
  if (core.killed() || core.nested()) return;
  if (core.complete()) {  // finished by Goto or Complete, or kept by SetAutoKill(false)
    if (core.autoKill) core.Kill(false);
    return;
  }
  if (core.paused()) {  // (a playing one checks its target as it moves)
    // A paused tween never reaches Goto, where the target is otherwise checked, so it would
    // outlast a destroyed target.
    if (core.targetState() == TweenCore::TargetState::Dead) core.Kill(true);
    return;
  }
  // The tween's own timeScale is applied on top in either mode: a step of 0.02 at scale 2 moves it
  // by 0.04.
  core.Advance(core.timeMode == TimeMode::Unscaled ? unscaledSeconds : scaledSeconds);
  animatedLastStep_ = true;
  // Endless loops are idle motion a window may show at a lower rate.
  if (core.infinite()) engine_.clock().MarkIdleMotion();
  else engine_.clock().MarkBusyMotion();
  // Checked again after the move, so a tween that ends in this step fires OnKill right after its
  // last callbacks instead of a frame later.
  if (core.complete() && core.autoKill) core.Kill(false);
}

void TweenManager::Step(double scaledSeconds, double unscaledSeconds) {
  // A callback that leads back here must not advance the tweens a second time or clear the flag
  // early.
  if (stepping_) return;
  stepping_ = true;
  animatedLastStep_ = false;
  // New tweens go to pending_ meanwhile, so the list stays put under the loop.
  for (std::size_t i = 0; i < tweens_.size(); ++i) Advance(*tweens_[i], scaledSeconds, unscaledSeconds);
  for (int round = 0; round < kNewTweenRounds && !pending_.empty(); ++round) {
    std::vector<std::shared_ptr<TweenCore>> made;
    // Swapped out because advancing these may fill pending_ again; each round handles one
    // generation.
    made.swap(pending_);
    tweens_.insert(tweens_.end(), made.begin(), made.end());
    // A step of zero starts a tween that has no delay, so its first values show in this frame
    // without using up any of its time.
    for (const auto& core : made) Advance(*core, 0, 0);
  }
  stepping_ = false;
  tweens_.insert(tweens_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  // Removal waits until here because the loop above walks by index, and erasing earlier would make
  // it skip tweens.
  std::erase_if(tweens_, [](const auto& core) { return core->killed() || core->nested(); });
}

}  // namespace engine
