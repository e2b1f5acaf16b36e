#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// A frame that jumps over more loops than this (a huge step on a tiny loop)
// fires the callbacks of the first ones only and lands where it should.
constexpr int kMaxLoopsPerStep = 64;
// Callbacks that move their own tween again, and again from there...
constexpr int kMaxDepth = 8;

struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  int& depth_;
};

}  // namespace

double TweenCore::FullDuration() const {
  if (infinite()) return std::numeric_limits<double>::infinity();
  return delay + LoopDuration() * std::max(loops, 1);
}

TweenCore::Place TweenCore::Locate(double active, double loopDuration) const {
  const int lastLoop = std::max(loops, 1) - 1;
  if (loopDuration <= kEpsilon) return {infinite() ? 0 : lastLoop, 1.0, true};
  if (!infinite() && active >= loopDuration * (lastLoop + 1) - kEpsilon) return {lastLoop, 1.0, true};
  const double index = std::floor((active + kEpsilon) / loopDuration);
  const int loop = index > 1e9 ? 1000000000 : static_cast<int>(index);
  const double time = std::max(0.0, active - loop * loopDuration);
  return {loop, std::min(1.0, time / loopDuration), false};
}

void TweenCore::Goto(double time, bool withCallbacks) {
  // Every caller holds an owner of this tween for the call (the manager's
  // list, a sequence, a handle's lock), so a callback cannot free it under us.
  if (killed_) return;
  if (depth_ >= kMaxDepth) {
    Log::Warning("[TweenManager] a tween's callbacks keep moving it; the innermost move is dropped");
    return;
  }
  const DepthGuard guard(depth_);
  const std::uint64_t version = ++version_;
  if (targetState() == TargetState::Dead) {
    Kill(true);
    return;
  }

  const double full = FullDuration();
  if (!(time > 0)) time = 0;  // also catches NaN
  if (time > full - kEpsilon) time = full;
  const double previous = elapsed_;
  elapsed_ = time;
  const bool forward = time >= previous;

  if (time < delay - kEpsilon) {
    if (started_) {  // rewound into the delay: show the start
      Render(0, 0, false);
      complete_ = false;
      completedLoops_ = 0;
    }
    return;
  }
  const bool fresh = !started_ || previous < delay - kEpsilon;  // nothing of loop 0 played yet
  if (!started_) {
    started_ = true;
    if (infinite() && LoopDuration() <= kEpsilon) {
      if (!emptyTimeline()) Log::Warning("[TweenManager] an endless loop of no length plays once");
      loops = 1;
    }
    Startup();
    if (Interrupted(version)) return;
    if (withCallbacks && Fire(onStart, version)) return;
  }

  const double length = LoopDuration();
  const Place now = Locate(std::max(0.0, time - delay), length);
  if (forward && withCallbacks) {
    const Place before = fresh ? Place{} : Locate(std::max(0.0, previous - delay), length);
    for (int loop = before.loop; loop < now.loop && loop < before.loop + kMaxLoopsPerStep; ++loop) {
      Render(loop, 1.0, true);
      if (Interrupted(version)) return;
      completedLoops_ = loop + 1;
      if (Fire(onStepComplete, version)) return;
    }
  }
  Render(now.loop, now.fraction, withCallbacks);
  if (Interrupted(version)) return;
  completedLoops_ = now.finished ? std::max(loops, 1) : now.loop;
  if (withCallbacks && Fire(onUpdate, version)) return;
  if (!now.finished) {
    complete_ = false;
    return;
  }
  if (complete_) return;
  complete_ = true;
  if (withCallbacks && !Fire(onStepComplete, version)) Fire(onComplete, version);
}

void TweenCore::Rewind() {
  if (!started_) return;
  Goto(0, false);
  complete_ = false;
}

void TweenCore::Finish() {
  if (infinite() || finishing_) return;  // finishing already: a callback on the way asked again
  finishing_ = true;
  Goto(FullDuration(), true);
  finishing_ = false;
}

void TweenCore::Kill(bool silent) {
  if (killed_) return;
  killed_ = true;
  Callback last = silent ? Callback{} : std::move(onKill);
  // Drop what the callbacks hold: a dead tween keeps nothing alive.
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  if (last) last();
}

TweenCore::TargetState TweenCore::targetState() const {
  if (hasSharedTarget) return sharedTarget.expired() ? TargetState::Dead : TargetState::Alive;
  if (target == Handle{}) return TargetState::None;
  return Object::Resolve(target) ? TargetState::Alive : TargetState::Dead;
}

bool TweenCore::MakeFrom(bool) { return false; }

double TweenCore::EasedFraction(int loop, double fraction) const {
  const double f = PlaysBackwards(loop) ? 1 - fraction : fraction;
  return curve ? curve->EvaluateAsEase(f) : EvaluateEase(ease, f, overshoot);
}

bool TweenCore::Fire(const Callback& callback, std::uint64_t version) {
  if (!callback) return Interrupted(version);
  Callback call = callback;  // the callback may replace or clear itself
  call();
  return Interrupted(version);
}

}  // namespace engine
