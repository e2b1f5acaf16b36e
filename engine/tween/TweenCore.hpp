#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/scene/Object.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine {

// The shared inner state of every tween and sequence: timing, loops, ease,
// callbacks and the play state. Kinds of tween derive from it and say how a
// position in a loop becomes values. Owned by the TweenManager (or by the
// sequence it was put in); handles hold it weakly.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  using Callback = std::function<void()>;
  enum class TargetState { None, Alive, Dead };

  // Times closer than this count as equal, so frame steps that sum to a
  // duration up to rounding still end the tween in that frame.
  static constexpr double kEpsilon = 1e-6;

  virtual ~TweenCore() = default;

  // --- settings (fixed once the tween has started) ---
  double delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double overshoot = kDefaultBackOvershoot;
  std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
  TimeMode timeMode = TimeMode::Scaled;
  double timeScale = 1;
  bool autoKill = true;
  bool relative = false;
  std::string id;
  Handle target;  // none: the tween lives until it ends or is killed
  // Or a shared-owned target (a material): the tween dies once its last owner lets go.
  std::weak_ptr<const void> sharedTarget;
  bool hasSharedTarget = false;
  bool TargetIs(Handle handle) const { return handle != Handle{} && target == handle; }
  bool TargetIs(const std::shared_ptr<const void>& owner) const {
    return hasSharedTarget && owner && !sharedTarget.owner_before(owner) && !owner.owner_before(sharedTarget);
  }

  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool killed() const { return killed_; }
  bool nested() const { return nested_; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  double elapsed() const { return elapsed_; }  // delay included
  int completedLoops() const { return completedLoops_; }
  bool infinite() const { return loops < 0; }

  virtual double LoopDuration() const = 0;
  double FullDuration() const;

  // Moves the play head to `time` (delay included) and applies the values
  // there. Forward moves fire the callbacks passed on the way.
  void Goto(double time, bool withCallbacks);
  // A step that is negative or not a number counts as none.
  void Advance(double seconds) { Goto(elapsed_ + (seconds > 0 ? seconds * timeScale : 0), true); }
  // Back to the start values, without callbacks.
  void Rewind();
  // Ends the tween at its last value with its callbacks (not for endless loops).
  void Finish();
  // Marks it dead; OnKill runs unless `silent` (a destroyed target).
  void Kill(bool silent);

  virtual TargetState targetState() const;
  // A sequence with nothing in it (its endless loops end quietly at once).
  virtual bool emptyTimeline() const { return false; }
  // Reverses start and end: the tween comes from the given value to the current one.
  virtual bool MakeFrom(bool isRelative);
  // Called by the sequence that takes this tween over.
  void MarkNested() { nested_ = true; }

 protected:
  virtual void Startup() {}
  // Applies loop `loop` at `fraction` of its length (1 for a loop of no length).
  virtual void Render(int loop, double fraction, bool withCallbacks) = 0;

  // The eased fraction at `fraction` of a loop, yoyo legs mirrored.
  double EasedFraction(int loop, double fraction) const;
  bool PlaysBackwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
  // Runs a callback; true when it killed this tween or moved it elsewhere,
  // so the caller must stop.
  bool Fire(const Callback& callback, std::uint64_t version);
  bool Interrupted(std::uint64_t version) const { return killed_ || version_ != version; }
  std::uint64_t version() const { return version_; }

 private:
  struct Place {
    int loop = 0;
    double fraction = 0;  // of the loop
    bool finished = false;
  };
  Place Locate(double active, double loopDuration) const;

  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool nested_ = false;
  bool paused_ = false;
  bool finishing_ = false;
  int depth_ = 0;  // Goto calls of this tween in progress (callbacks that move it again)
  double elapsed_ = 0;
  int completedLoops_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace engine
