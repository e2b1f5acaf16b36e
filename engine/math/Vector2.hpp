/*
 * A pair of floats with component-wise arithmetic, used for positions and offsets in the plane.
 * The operators return new values, and the compound ones are built on them, so each rule is
 * written once.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  // Compares the floats exactly, with no tolerance, so results of rounding may differ.
  constexpr bool operator==(const Vector2&) const = default;

  constexpr Vector2 Scaled(const Vector2& o) const { return {x * o.x, y * o.y}; }
  constexpr float Dot(const Vector2& o) const { return x * o.x + y * o.y; }
  float Magnitude() const { return std::sqrt(Dot(*this)); }

  // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
