#pragma once
#include <cstdint>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// One corner of a triangle as the backend draws it. `position` is in the
// space of the item that carries it (screen pixels, origin top left, y down,
// once the renderer has projected it); `uv` is 0..1 across the texture.
struct RenderVertex {
  Vector2 position;
  Color color = Color::White();
  Vector2 uv;
};

enum class BlendMode : std::uint8_t {
  Alpha,     // straight alpha: src * a + dst * (1 - a)
  Additive,  // src * a + dst: glows, sparks
  Opaque,    // src replaces dst
};

// Which pass an item belongs to. World items are in world units and go
// through the camera; screen items are already in pixels and are drawn after
// the world (the canvas overlay).
enum class RenderSpace : std::uint8_t { World, Screen };

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

// Where a draw lands on a target that places pictures on whole pixels:
// with its art, blend and clip, all its pixels follow from these, so two
// draws that agree on them leave the same pixels there.
struct PixelPlacement {
  int width = 0, height = 0;  // of the copy drawn
  int left = 0, top = 0;      // the output pixel its top left corner lands on
  Color tint;
  Rect pixels;  // the output pixels it covers; empty when none
};

}  // namespace engine
