#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

// One corner of a UI triangle, in screen pixels (origin bottom left).
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct UiTextRequest {
  std::string text;
  float fontSize = 0;  // pixels
  Color color;
  Rect rect;           // screen pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// What UI graphics draw through: triangles with a sprite (or plain colour when
// the sprite name is empty), text in a box, and nested clip rectangles. The
// renderer's adapter implements it; tests record it.
class UiPainter {
 public:
  virtual ~UiPainter() = default;
  virtual void Triangles(const std::vector<UiVertex>& vertices, const std::string& sprite) = 0;
  virtual void Text(const UiTextRequest& request) = 0;
  virtual void PushClip(const Rect& screenRect) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
