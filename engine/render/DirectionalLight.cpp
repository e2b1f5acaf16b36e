/*
 * Shades one surface point: diffuse from how squarely the normal meets the light, plus a highlight
 * that is worked out only where the light reaches the front.
 */
#include "engine/render/DirectionalLight.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A zero vector has no direction and would divide by zero, so it becomes (0, 0, -1).
Vector3 Unit(const Vector3& v) {
  const float length = v.Magnitude();
  return length > 0 ? v * (1.0f / length) : Vector3{0, 0, -1};
}

}  // namespace

DirectionalLight::Shade DirectionalLight::At(const Vector3& normal, const Vector3& toEye, float specular,
                                             float shininess, const Color& specColor) const {
  const Vector3 toLight = Unit(direction * -1.0f);
  const float facing = std::max(0.0f, normal.Dot(toLight));
  const float d = facing * intensity;
  Shade shade;
  // Ambient 0.35 with white light at d = 1 sums to 1.35, capped at 1.
  shade.diffuse = {std::min(1.0f, ambient.r + color.r * d), std::min(1.0f, ambient.g + color.g * d),
                   std::min(1.0f, ambient.b + color.b * d), 1};
  // Blinn's half-way vector; nothing lights a surface from behind.
  float s = 0;
  if (facing > 0 && specular > 0) {
    const float mirror = std::max(0.0f, normal.Dot(Unit(toLight + toEye)));
    // An exponent of 0 would turn a mirror of 0 into a full highlight; the floor of 1 keeps it
    // dark.
    s = specular * intensity * std::pow(mirror, std::max(shininess, 1.0f));
  }
  shade.specular = {std::min(1.0f, specColor.r * color.r * s), std::min(1.0f, specColor.g * color.g * s),
                    std::min(1.0f, specColor.b * color.b * s), 1};
  return shade;
}

}  // namespace engine
