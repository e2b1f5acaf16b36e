#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiPainter.hpp"

namespace engine {

// What texts are measured with, in screen pixels at a whole pixel size; the
// renderer installs the font's, the stand-in assumes 0.55 em a glyph and
// lines of 1.2 em.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float LineWidth(std::string_view line, int pixelSize) = 0;
  virtual float LineHeight(int pixelSize) = 0;
};

// Text in its rect. Wrapped, lines break where Unicode allows at the rect's
// width. With best fit the font size is the largest from minSize to maxSize at
// which the text fits: the rect, or with a shape the widest band of the shape
// that holds the lines (the block then stands as near the shape's centre as
// it still fits, its lines centred).
class Text : public Graphic {
 public:
  static void SetMetrics(std::shared_ptr<TextMetrics> metrics);
  // Size in canvas units of `text` at `fontSize`, "\n" alone breaking lines.
  static Vector2 Measure(const std::string& text, float fontSize);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 60;
  bool wrap = false;
  int maxLines = 0;  // 0: as many as the height holds
  // A convex outline in the rect's unit square ((0, 0) lower left), corners
  // in order; empty means the rect itself. A shape always wraps.
  std::vector<Vector2> shape;

  // What is drawn: the size, the lines and the box they fill, in the rect's
  // units from its lower left corner.
  struct Layout {
    int fontSize = 0;
    std::vector<std::string> lines;
    Rect box;
    bool fits = true;  // lines within the rect (or shape) at this size
  };
  const Layout& CurrentLayout() const;

  // The size drawn with: fontSize, or the best fit.
  int EffectiveFontSize() const { return CurrentLayout().fontSize; }
  Vector2 PreferredSize() const { return Measure(text_, static_cast<float>(fontSize)); }

  bool IsRaycastLocationValid(Vector2) const override { return true; }
  void Paint(UiPainter& painter) const override;

 private:
  struct Screen {
    Rect rect;
    float pixelsPerUnit = 1;
  };
  Screen OnScreen() const;
  Layout Compute(Vector2 size, float pixelsPerUnit) const;

  std::string text_;
  // The last layout and what it was made from: texts are painted every
  // frame but change seldom.
  struct Key {
    std::string text;
    Vector2 size;
    float pixelsPerUnit = 0;
    int fontSize = 0, minSize = 0, maxSize = 0, maxLines = 0;
    bool bestFit = false, wrap = false;
    std::vector<Vector2> shape;
    unsigned metrics = 0;
  };
  mutable Key key_;
  mutable Layout layout_;
  mutable bool laidOut_ = false;
};

}  // namespace engine
