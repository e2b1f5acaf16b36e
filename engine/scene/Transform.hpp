#pragma once
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Placement of an object relative to its parent. Euler angles are kept as
// they were set (a turn to -2156 stays -2156); reading localEulerAngles()
// gives each angle in [0, 360).
class Transform : public Component {
 public:
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }

  // The angles exactly as last set.
  const Vector3& rawLocalEulerAngles() const { return localEuler_; }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees) { SetEuler(degrees); }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { SetEuler(q.ToEuler()); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(const Vector3& world);
  // Scale as seen from the world (exact without rotations and skew).
  Vector3 lossyScale() const;

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  Transform* parent() const;

 private:
  // The rotation is worked out when the angles are set, not at every read:
  // drawing a still screen reads every placement each frame.
  void SetEuler(const Vector3& degrees) {
    localEuler_ = degrees;
    localRotation_ = Quaternion::Euler(degrees);
    rotated_ = !(degrees.x == 0 && degrees.y == 0 && degrees.z == 0);
  }

  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Quaternion localRotation_ = Quaternion::Identity();
  bool rotated_ = false;  // most UI never turns: its points skip the rotation
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
