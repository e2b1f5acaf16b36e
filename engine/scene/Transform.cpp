/*
 * Converts points, positions, rotations and scales between an object's own space and the world by
 * recursing up the parent chain until it reaches a root. No world value is stored, so a moved or
 * turned parent shows in the next read. The world setters turn their input into local values and
 * keep only those.
 */
#include "engine/scene/Transform.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"

namespace engine {
namespace {

// Wraps into [0, 360): -2156 leaves -356 after fmod and becomes 4. A tiny negative such as -1e-9
// rounds to exactly 360 when 360 is added, hence the last check.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}

// An axis scaled to 0 maps back to 0 instead of to infinity.
float SafeInverse(float v) { return v == 0 ? 0 : 1.0f / v; }

}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Vector3 Transform::localEulerAngles() const {
  return {Wrap360(localEuler_.x), Wrap360(localEuler_.y), Wrap360(localEuler_.z)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const Vector3 scaled = local.Scaled(localScale_);
  Vector3 p = (rotated_ ? localRotation_.Rotate(scaled) : scaled) + localPosition_;
  return parent() ? parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes TransformPoint in reverse order: the ancestors first, then offset, rotation and scale.
  Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p = localRotation().Inverse().Rotate(p - localPosition_);
  return {p.x * SafeInverse(localScale_.x), p.y * SafeInverse(localScale_.y), p.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::position() const {
  return parent() ? parent()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  return parent() ? parent()->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(const Quaternion& world) {
  // World is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent() ? parent()->rotation().Inverse() * world : world);
}

void Transform::SetEulerAngles(const Vector3& world) {
  if (!parent()) {
    SetEuler(world);  // a root keeps its angles as given, like local ones
    return;
  }
  SetRotation(Quaternion::Euler(world));
}

Vector3 Transform::lossyScale() const {
  return parent() ? parent()->lossyScale().Scaled(localScale_) : localScale_;
}

}  // namespace engine
