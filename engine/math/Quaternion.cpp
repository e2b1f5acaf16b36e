/*
 * Builds, combines and applies rotations, and turns them back into Euler angles. Euler multiplies
 * three AngleAxis turns, and ToEuler undoes exactly that order, so the two must change together.
 * Rotate and Inverse rely on unit length, which AngleAxis gives but nothing here restores after
 * many products.
 */
#include "engine/math/Quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 becomes 270.
float Wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative gives 360 after the add; keep the range half-open.
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const float len = axis.Magnitude();
  if (len == 0) return Identity();
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length lets the axis have any size but zero: 90 degrees about (0, 0, 2) gives
  // z and w of about 0.707.
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
  const Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
  // The rightmost factor acts first on a vector.
  return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(const Vector3& v) const {
  const Vector3 u{x, y, z};
  const Vector3 t = u.Cross(v) * 2.0f;
  return v + t * w + u.Cross(t);
}

Vector3 Quaternion::ToEuler() const {
  // Inverse of Y * X * Z: pitch from the matrix element that only X touches.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Near a pitch of ±90 the Y and Z turns share one line and cannot be told apart, so Y takes
  // both: (90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinX) > 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
