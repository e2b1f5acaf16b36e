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
  void SetLocalEulerAngles(const Vector3& degrees) { localEuler_ = degrees; }
  Quaternion localRotation() const { return Quaternion::Euler(localEuler_); }
  void SetLocalRotation(const Quaternion& q) { localEuler_ = q.ToEuler(); }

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
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
