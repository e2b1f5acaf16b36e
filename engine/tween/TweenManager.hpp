#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.hpp"
#include "engine/device/Random.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenOptions.hpp"
#include "engine/tween/ValueTweener.hpp"

namespace engine {

class Engine;

// The engine's tweens: makes them and advances them once a frame, after the
// components' Update and the routines (`engine.Subsystem<TweenManager>()`).
//
// A tween starts playing in the frame it is made and gets that frame's whole
// time step; one made inside a tween callback gets a step of zero at the end
// of the pass, so a tween of no length shows before the frame is drawn.
// Tweens with a target die silently (no callbacks) once it is destroyed.
// Killing or making tweens from inside any callback is safe: kills take
// effect at once (the handle reads inactive), removal happens after the pass.
//
//   auto& tweens = engine.Subsystem<TweenManager>();
//   tweens.Move(transform(), target, 0.15).SetEase(Ease::Linear);
//   tweens.Rotate(wheel, {0, 0, -2156}, 5, RotateMode::Beyond360).SetEase(curve).OnComplete(...);
//   Sequence s = tweens.NewSequence().Append(tweens.MoveY(t, 1, 3)).Join(...).SetLoops(-1, LoopType::Yoyo);
//   tweens.KillTweensOf(transform(), /*complete=*/false);
class TweenManager {
 public:
  using Callback = std::function<void()>;

  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // --- any value through a getter and a setter (float, double, Vector2, Vector3, Color) ---
  template <typename T>
  Tween To(std::function<T()> getter, std::function<void(const T&)> setter, std::type_identity_t<T> end,
           double duration) {
    return Make<T>(Handle{}, std::move(getter), std::move(setter), end, duration);
  }
  // The same, tied to `target` (the getter and setter are never called once it is gone).
  template <typename T, typename U>
  Tween To(const Ref<U>& target, std::function<T()> getter, std::function<void(const T&)> setter,
           std::type_identity_t<T> end, double duration) {
    return Make<T>(target.handle(), std::move(getter), std::move(setter), end, duration);
  }
  // Tied to something shared-owned (a material); capture it weakly or by raw
  // pointer in the getter and setter, which never run once it is gone.
  template <typename T, typename U>
  Tween To(const std::shared_ptr<U>& target, std::function<T()> getter, std::function<void(const T&)> setter,
           std::type_identity_t<T> end, double duration) {
    return Make<T>(Handle{}, std::move(getter), std::move(setter), end, duration)
        .SetTarget(std::shared_ptr<const void>(target));
  }
  template <typename T>
  Tween To(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter,
           std::type_identity_t<T> end, double duration) {
    return Make<T>(target ? target->handle() : Handle{}, std::move(getter), std::move(setter), end, duration);
  }
  // A property of a component through its getter and setter, e.g.
  // Property(source, &AudioSource::volume, &AudioSource::SetVolume, 0.0f, 0.8).
  template <typename Owner, typename Get, typename Set,
            typename V = std::remove_cvref_t<std::invoke_result_t<Get&, Owner&>>>
  Tween Property(Ref<Owner> owner, Get get, Set set, std::type_identity_t<V> end, double duration) {
    return Make<V>(
        owner.handle(),
        [owner, get]() -> V {
          Owner* o = owner.get();
          return o ? V(std::invoke(get, *o)) : V{};
        },
        [owner, set](const V& value) {
          if (Owner* o = owner.get()) std::invoke(set, *o, value);
        },
        end, duration);
  }
  template <typename Owner, typename Get, typename Set,
            typename V = std::remove_cvref_t<std::invoke_result_t<Get&, Owner&>>>
  Tween Property(Owner* owner, Get get, Set set, std::type_identity_t<V> end, double duration) {
    return Property<Owner, Get, Set, V>(Ref<Owner>(owner), get, set, end, duration);
  }

  // The alpha of a colour reached through a getter and a setter.
  Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha, double duration) {
    return MakeFade(Handle{}, std::move(getter), std::move(setter), alpha, duration);
  }
  // The alpha of a component's colour property.
  template <typename Owner, typename Get, typename Set>
  Tween FadeProperty(Ref<Owner> owner, Get get, Set set, float alpha, double duration) {
    return MakeFade(
        owner.handle(),
        [owner, get]() -> Color {
          Owner* o = owner.get();
          return o ? Color(std::invoke(get, *o)) : Color{};
        },
        [owner, set](const Color& c) {
          if (Owner* o = owner.get()) std::invoke(set, *o, c);
        },
        alpha, duration);
  }

  // --- transforms ---
  Tween Move(Ref<Transform> transform, const Vector3& to, double duration);
  Tween LocalMove(Ref<Transform> transform, const Vector3& to, double duration);
  // One axis only, so moves of different axes run side by side.
  Tween MoveX(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 0, to, duration, false); }
  Tween MoveY(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 1, to, duration, false); }
  Tween MoveZ(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 2, to, duration, false); }
  Tween LocalMoveX(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 0, to, duration, true); }
  Tween LocalMoveY(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 1, to, duration, true); }
  Tween LocalMoveZ(Ref<Transform> t, float to, double duration) { return MoveAxis(t, 2, to, duration, true); }
  // To Euler angles in degrees. Beyond360 starts from the angles read in [0, 360).
  Tween Rotate(Ref<Transform> transform, const Vector3& euler, double duration,
               RotateMode mode = RotateMode::Shortest);
  Tween LocalRotate(Ref<Transform> transform, const Vector3& euler, double duration,
                    RotateMode mode = RotateMode::Shortest);
  Tween Scale(Ref<Transform> transform, const Vector3& to, double duration);
  Tween Scale(Ref<Transform> transform, float uniform, double duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
  }
  // Shakes the local position and ends exactly where it began. `strength` is
  // the reach per axis, `vibrato` swings per second, `randomness` in degrees (0..180).
  Tween ShakePosition(Ref<Transform> transform, double duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);

  // --- timelines and timers ---
  Sequence NewSequence();
  // Calls `callback` once after `delay` seconds.
  Tween DelayedCall(double delay, Callback callback);

  // --- control by target or id (each returns how many tweens it reached) ---
  int KillTweensOf(Ref<Object> target, bool complete = false);
  int PauseTweensOf(Ref<Object> target);
  int PlayTweensOf(Ref<Object> target);
  bool IsTweening(Ref<Object> target) const;
  int KillTweensOf(const std::shared_ptr<const void>& target, bool complete = false);
  int PauseTweensOf(const std::shared_ptr<const void>& target);
  int PlayTweensOf(const std::shared_ptr<const void>& target);
  int Kill(std::string_view id, bool complete = false);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  void KillAll(bool complete = false);

  // Tweens alive outside sequences.
  std::size_t activeCount() const;
  // Whether the last step moved anything (the renderer's cue that the frame changed).
  bool animatedLastStep() const { return animatedLastStep_; }

  // Advances every tween; the engine calls it in its animation phase.
  void Step(double scaledSeconds, double unscaledSeconds);

 private:
  template <typename T>
  Tween Make(Handle target, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
             double duration) {
    auto core = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    core->target = target;
    return Add(std::move(core));
  }
  Tween MakeFade(Handle target, std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                 double duration);
  Tween Add(std::shared_ptr<TweenCore> core);
  Tween MoveAxis(Ref<Transform> transform, int axis, float to, double duration, bool local);
  void Advance(TweenCore& core, double scaledSeconds, double unscaledSeconds);
  // The live top-level tweens that `match` accepts, as a copy: acting on them may run callbacks.
  std::vector<std::shared_ptr<TweenCore>> Matching(const std::function<bool(const TweenCore&)>& match) const;
  int Act(const std::vector<std::shared_ptr<TweenCore>>& tweens, const std::function<void(TweenCore&)>& action);
  static void KillCore(TweenCore& core, bool complete);

  Engine& engine_;
  // Shakes jitter from a stream of their own: a decoration must not take
  // numbers from the draws of results, or calmer motion (no shake) would
  // change what a seed draws.
  std::optional<Random> shakeRandom_;
  FrameStep phase_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> pending_;  // made during a step
  bool stepping_ = false;
  bool animatedLastStep_ = false;
};

}  // namespace engine
