#pragma once
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

// Turns a transform to Euler angles, the shortest way (a slerp) or through
// the whole difference of every angle (Beyond360: a turn to -2156 spins six
// times and leaves the raw angle at exactly -2156).
class RotationTweener final : public TweenCore {
 public:
  enum class Space { World, Local };

  RotationTweener(Ref<Transform> transform, const Vector3& endEuler, double duration, RotateMode mode, Space space);

  double LoopDuration() const override { return duration_; }
  bool MakeFrom(bool isRelative) override;

 protected:
  void Startup() override;
  void Render(int loop, double fraction, bool withCallbacks) override;

 private:
  // World angles of a transform whose parent is unrotated are its own raw
  // angles, so those are read and written as they are.
  bool ParentUnrotated(const Transform& t) const;
  Vector3 ReadEuler(const Transform& t) const;
  void WriteEuler(Transform& t, const Vector3& euler) const;
  Quaternion ReadRotation(const Transform& t) const;
  void WriteRotation(Transform& t, const Quaternion& q) const;

  Ref<Transform> transform_;
  Vector3 end_;
  Vector3 start_;
  Vector3 startRaw_;  // the exact local angles found at the start, restored at fraction 0
  Quaternion startRotation_;
  Quaternion endRotation_;
  double duration_;
  RotateMode mode_;
  Space space_;
  bool hasStart_ = false;
};

}  // namespace engine
