/*
 * Three floats with component-wise arithmetic, plus the dot and cross products that lengths and
 * rotations are built from. Everything but Magnitude can run at compile time, as that one needs a
 * square root.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  // z may be left out, which puts a 2D point on the plane z = 0.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr Vector3 Scaled(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  // The order matters: X cross Y gives Z, while Y cross X gives -Z. Parallel vectors give zero.
  constexpr Vector3 Cross(const Vector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  // Enough for comparing lengths, without the square root.
  constexpr float SqrMagnitude() const { return Dot(*this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }

  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
