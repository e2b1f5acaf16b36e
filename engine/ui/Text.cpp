#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

Vector2 EstimateSize(const std::string& text, float size) {
  std::size_t lines = 1, longest = 0, current = 0;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      longest = std::max(longest, CodePoints(line));
      line.clear();
    } else {
      line += c;
    }
  }
  current = CodePoints(line);
  longest = std::max(longest, current);
  return {static_cast<float>(longest) * size * 0.55f, static_cast<float>(lines) * size * 1.2f};
}

Text::Measurer& CurrentMeasurer() {
  static Text::Measurer measurer = EstimateSize;
  return measurer;
}

}  // namespace

void Text::SetMeasurer(Measurer measurer) { CurrentMeasurer() = measurer ? std::move(measurer) : EstimateSize; }

Vector2 Text::Measure(const std::string& text, float fontSize) { return CurrentMeasurer()(text, fontSize); }

int Text::EffectiveFontSize() const {
  if (!bestFit) return fontSize;
  const RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  const Vector2 box = rt->size();
  // Sizes only shrink the text, so the largest that fits is found by halving.
  int lo = minSize, hi = std::max(minSize, maxSize);
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    const Vector2 s = Measure(text_, static_cast<float>(mid));
    if (s.x <= box.x && s.y <= box.y) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

void Text::Paint(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c || text_.empty()) return;
  const auto corners = rt->GetWorldCorners();
  // Measured along the rect's own edges, so a turned rect keeps its size
  // (text is drawn upright, centred where the rect is).
  const Vector2 bottomLeft = c->WorldToScreen(corners[0]), topLeft = c->WorldToScreen(corners[1]);
  const Vector2 topRight = c->WorldToScreen(corners[2]);
  const float width = (topRight - topLeft).Magnitude(), height = (topLeft - bottomLeft).Magnitude();
  const Vector2 centre = (bottomLeft + topRight) * 0.5f;
  const Rect screen(centre.x - width * 0.5f, centre.y - height * 0.5f, width, height);
  // Canvas units to pixels: the rect's height on screen over its height in units.
  const float units = rt->size().y;
  const float pixelsPerUnit = units > 0 ? height / units : 1;
  painter.Text({text_, EffectiveFontSize() * pixelsPerUnit, drawColor(), screen, alignment});
}

}  // namespace engine
