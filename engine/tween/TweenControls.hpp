#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenCore.hpp"
#include "engine/tween/TweenOptions.hpp"

namespace engine {

// What every tween handle offers: settings (chained, given before the tween
// starts), callbacks, control and state. A handle is weak: once its tween is
// killed or has finished, it reads as inactive and every call does nothing.
// The tweens inside a sequence are driven by their sequence; controlling one
// of them directly is refused with a warning.
template <typename Self>
class TweenControls {
 public:
  using Callback = std::function<void()>;

  // --- settings ---
  Self& SetEase(Ease ease, double overshoot = kDefaultBackOvershoot);
  Self& SetEase(const AnimationCurve& curve);
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
  Self& SetDelay(double seconds);
  // The end value counts from the start value: "by" rather than "to".
  Self& SetRelative(bool relative = true);
  // Plays from the given value to the current one, and shows the given one at once.
  Self& From(bool relative = false);
  // Runs on real time, untouched by the time scale.
  Self& SetUnscaled(bool unscaled = true);
  Self& SetTimeScale(double scale);
  // Keep it (inactive, restartable) when it ends instead of killing it.
  Self& SetAutoKill(bool autoKill);
  Self& SetId(std::string id);
  // Ties its life to an object: killed silently once that is destroyed, and
  // found by KillTweensOf / PauseTweensOf.
  Self& SetTarget(Ref<Object> target);
  // The same for something shared-owned (a material): dead once its last owner lets go.
  Self& SetTarget(const std::shared_ptr<const void>& target);

  // --- callbacks (each replaces an earlier one of its kind) ---
  Self& OnStart(Callback callback);         // first play, after the delay
  Self& OnUpdate(Callback callback);        // after every step that moved it
  Self& OnStepComplete(Callback callback);  // at the end of every loop
  Self& OnComplete(Callback callback);      // at the very end
  Self& OnKill(Callback callback);          // when it dies, unless its target was destroyed

  // --- control ---
  void Pause();
  void Play();
  void Restart(bool includeDelay = true);
  void Rewind();
  void Complete();
  void Kill(bool complete = false);
  // Moves to `seconds` after the start (delay included), firing what it passes.
  void Goto(double seconds, bool andPlay = false);

  // --- state ---
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  double Elapsed(bool includeLoops = true) const;   // after the delay
  double Duration(bool includeLoops = true) const;  // without the delay; infinite for endless loops
  int CompletedLoops() const;

 protected:
  TweenControls() = default;
  explicit TweenControls(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  std::shared_ptr<TweenCore> Live() const;
  // Live, and not driven by a sequence (else logs that `what` is refused).
  std::shared_ptr<TweenCore> Controllable(const char* what) const;
  // Live, and its timing still open to change.
  std::shared_ptr<TweenCore> Unstarted(const char* what) const;

  std::weak_ptr<TweenCore> core_;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
