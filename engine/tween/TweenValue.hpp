/*
 * Gives ValueTweener one set of arithmetic for interpolating, relative ends and incremental loops.
 * The general version uses the type's own operators with a float factor, double stays in double
 * throughout, and Color is worked channel by channel, alpha included.
 */
#pragma once
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// The arithmetic a tweened value type needs. Lerp gives `from` and `to`
// exactly at 0 and 1, so a finished tween lands on its end value bit for bit.
template <typename T>
struct TweenValue {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, double s) { return a * static_cast<float>(s); }
  static T Lerp(const T& from, const T& to, double t) {
    if (t == 0) return from;
    if (t == 1) return to;
    // A t outside 0..1 extrapolates: from 2 to 4 at t 1.5 gives 5, so an ease may overshoot.
    return Add(from, Scale(Sub(to, from), t));
  }
};

template <>
struct TweenValue<double> {
  static double Add(double a, double b) { return a + b; }
  static double Sub(double a, double b) { return a - b; }
  static double Scale(double a, double s) { return a * s; }
  static double Lerp(double from, double to, double t) {
    if (t == 0) return from;
    if (t == 1) return to;
    return from + (to - from) * t;
  }
};

template <>
struct TweenValue<Color> {
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  // Channels are not clamped: a fade from alpha 1 to 0.25 needs the difference of -0.75.
  static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(const Color& a, double s) {
    const float f = static_cast<float>(s);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
  }
  static Color Lerp(const Color& from, const Color& to, double t) {
    if (t == 0) return from;
    if (t == 1) return to;
    return Add(from, Scale(Sub(to, from), t));
  }
};

}  // namespace engine
