#pragma once
#include <functional>
#include <string>

#include "engine/math/Vector2.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiPainter.hpp"

namespace engine {

// A line (or lines) of text in its rect. With best fit the font size is the
// largest from minSize to maxSize at which the text fits the rect.
class Text : public Graphic {
 public:
  // Size in canvas units of `text` at `fontSize`; the renderer installs the
  // real one, the stand-in assumes an average glyph of 0.55 em.
  using Measurer = std::function<Vector2(const std::string& text, float fontSize)>;
  static void SetMeasurer(Measurer measurer);
  static Vector2 Measure(const std::string& text, float fontSize);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 60;

  // The size drawn with: fontSize, or the best fit.
  int EffectiveFontSize() const;
  Vector2 PreferredSize() const { return Measure(text_, static_cast<float>(fontSize)); }

  bool IsRaycastLocationValid(Vector2) const override { return true; }
  void Paint(UiPainter& painter) const override;

 private:
  std::string text_;
};

}  // namespace engine
