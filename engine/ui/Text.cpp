#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/render/LineBreaker.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

class StandInMetrics : public TextMetrics {
 public:
  float LineWidth(std::string_view line, int pixelSize) override {
    std::size_t n = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++n;
    return static_cast<float>(n) * static_cast<float>(pixelSize) * 0.55f;
  }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize) * 1.2f; }
};

struct MetricsSlot {
  std::shared_ptr<TextMetrics> metrics = std::make_shared<StandInMetrics>();
  unsigned generation = 1;  // layouts made with other metrics are stale
};

MetricsSlot& Slot() {
  static MetricsSlot slot;
  return slot;
}

constexpr float kSlack = 0.01f;  // pixels of rounding a fitting line may exceed by

int Pixels(int size, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

// The x extent of a convex outline along the line at height y.
std::optional<std::pair<float, float>> Across(const std::vector<Vector2>& outline, float y) {
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    if (y < std::min(a.y, b.y) - kSlack || y > std::max(a.y, b.y) + kSlack) continue;
    if (std::abs(b.y - a.y) < 1e-4f) {
      lo = std::min({lo, a.x, b.x});
      hi = std::max({hi, a.x, b.x});
    } else {
      const float t = std::clamp((y - a.y) / (b.y - a.y), 0.0f, 1.0f);
      const float x = a.x + (b.x - a.x) * t;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  if (lo > hi) return std::nullopt;
  return std::make_pair(lo, hi);
}

// A convex outline holds a band wholly where it holds both its edges.
std::optional<std::pair<float, float>> Band(const std::vector<Vector2>& outline, float bottom, float height) {
  const auto low = Across(outline, bottom), high = Across(outline, bottom + height);
  if (!low || !high) return std::nullopt;
  const float lo = std::max(low->first, high->first), hi = std::min(low->second, high->second);
  if (lo >= hi) return std::nullopt;
  return std::make_pair(lo, hi);
}

constexpr int kBandSteps = 64;

struct Shaped {
  std::vector<Vector2> outline;  // pixels from the rect's lower left
  float bottom = 0, top = 0;
  Vector2 centre;
};

Shaped ShapeInPixels(const std::vector<Vector2>& shape, Vector2 box) {
  Shaped s;
  s.bottom = std::numeric_limits<float>::max();
  s.top = std::numeric_limits<float>::lowest();
  for (Vector2 p : shape) {
    const Vector2 q{p.x * box.x, p.y * box.y};
    s.outline.push_back(q);
    s.bottom = std::min(s.bottom, q.y);
    s.top = std::max(s.top, q.y);
    s.centre = s.centre + q * (1.0f / static_cast<float>(shape.size()));
  }
  return s;
}

// The widest band `height` high: its bottom, left and right.
std::optional<Rect> WidestBand(const Shaped& s, float height) {
  std::optional<Rect> best;
  const float room = s.top - s.bottom - height;
  if (room < -kSlack) return best;
  for (int i = 0; i <= kBandSteps; ++i) {
    const float bottom = s.bottom + std::max(0.0f, room) * static_cast<float>(i) / kBandSteps;
    if (const auto band = Band(s.outline, bottom, height); band && (!best || band->second - band->first > best->width))
      best = Rect(band->first, bottom, band->second - band->first, height);
  }
  return best;
}

// Of the places where a block `size` fits, the one nearest the shape's centre.
Rect NearestCentre(const Shaped& s, Vector2 size, Rect fallback) {
  std::optional<Rect> best;
  float bestDistance = 0;
  const float room = s.top - s.bottom - size.y;
  for (int i = 0; room >= 0 && i <= kBandSteps; ++i) {
    const float bottom = s.bottom + room * static_cast<float>(i) / kBandSteps;
    const auto band = Band(s.outline, bottom, size.y);
    if (!band || band->second - band->first + kSlack < size.x) continue;
    const float distance = std::abs(bottom + size.y * 0.5f - s.centre.y);
    if (best && distance >= bestDistance) continue;
    const float x = std::clamp(s.centre.x - size.x * 0.5f, band->first, band->second - size.x);
    best = Rect(x, bottom, size.x, size.y);
    bestDistance = distance;
  }
  return best.value_or(fallback);
}

// A text on something that breathes in scale (the ball) keeps its layout:
// the lines grow with their box, and a few per cent changes no break.
bool NearScale(float laidOut, float now) { return std::abs(now - laidOut) <= 0.04f * laidOut; }

struct Attempt {
  bool fits = false;
  std::vector<std::string> lines;
  Rect box;  // pixels
};

}  // namespace

void Text::SetMetrics(std::shared_ptr<TextMetrics> metrics) {
  MetricsSlot& slot = Slot();
  slot.metrics = metrics ? std::move(metrics) : std::make_shared<StandInMetrics>();
  ++slot.generation;
}

Vector2 Text::Measure(const std::string& text, float fontSize) {
  TextMetrics& metrics = *Slot().metrics;
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
  const auto lines = LineBreaker::Wrap(text, 0, {}).lines;
  float width = 0;
  for (const auto& line : lines) width = std::max(width, metrics.LineWidth(line, pixels));
  return {width, static_cast<float>(lines.size()) * metrics.LineHeight(pixels)};
}

Text::Screen Text::OnScreen() const {
  Screen screen;
  RectTransform* rt = rectTransform();
  Canvas* c = canvas();
  if (!rt || !c) return screen;
  const auto corners = rt->GetWorldCorners();
  // Measured along the rect's own edges, so a turned rect keeps its size
  // (text is drawn upright, centred where the rect is).
  const Vector2 bottomLeft = c->WorldToScreen(corners[0]), topLeft = c->WorldToScreen(corners[1]);
  const Vector2 topRight = c->WorldToScreen(corners[2]);
  const float width = (topRight - topLeft).Magnitude(), height = (topLeft - bottomLeft).Magnitude();
  const Vector2 centre = (bottomLeft + topRight) * 0.5f;
  screen.rect = Rect(centre.x - width * 0.5f, centre.y - height * 0.5f, width, height);
  // Canvas units to pixels: the rect's height on screen over its height in units.
  const float units = rt->size().y;
  if (units > 0 && height > 0) screen.pixelsPerUnit = height / units;
  return screen;
}

const Text::Layout& Text::CurrentLayout() const {
  const RectTransform* rt = rectTransform();
  const Vector2 size = rt ? rt->size() : Vector2{};
  const float pixelsPerUnit = rt ? OnScreen().pixelsPerUnit : 1;
  const unsigned metrics = Slot().generation;
  // Compared in place: a still text copies nothing from frame to frame.
  const bool same = laidOut_ && key_.text == text_ && key_.size == size && NearScale(key_.pixelsPerUnit, pixelsPerUnit) &&
                    key_.fontSize == fontSize && key_.minSize == minSize && key_.maxSize == maxSize &&
                    key_.maxLines == maxLines && key_.bestFit == bestFit && key_.wrap == wrap && key_.shape == shape &&
                    key_.metrics == metrics;
  if (!same) {
    layout_ = Compute(size, pixelsPerUnit);
    key_ = Key{text_, size, pixelsPerUnit, fontSize, minSize, maxSize, maxLines, bestFit, wrap, shape, metrics};
    laidOut_ = true;
  }
  return layout_;
}

Text::Layout Text::Compute(Vector2 size, float pixelsPerUnit) const {
  TextMetrics& metrics = *Slot().metrics;
  const Vector2 box = size * pixelsPerUnit;
  const bool shaped = shape.size() >= 3;
  const Shaped outline = shaped ? ShapeInPixels(shape, box) : Shaped{};

  const auto attempt = [&](int unitsSize) {
    const int pixels = Pixels(unitsSize, pixelsPerUnit);
    const auto widthOf = [&](std::string_view line) { return metrics.LineWidth(line, pixels); };
    const float lineHeight = metrics.LineHeight(pixels);
    const auto blockOf = [&](const std::vector<std::string>& lines) {
      float width = 0;
      for (const auto& line : lines) width = std::max(width, widthOf(line));
      return Vector2{width, lineHeight * static_cast<float>(lines.size())};
    };
    Attempt a;
    if (!shaped) {
      const auto wrapped = LineBreaker::Wrap(text_, wrap ? box.x : 0, widthOf);
      a.lines = wrapped.lines;
      const Vector2 block = blockOf(a.lines);
      a.fits = !wrapped.cutInsideWord && (maxLines <= 0 || static_cast<int>(a.lines.size()) <= maxLines) &&
               block.x <= box.x + kSlack && block.y <= box.y + kSlack;
      const int anchor = static_cast<int>(alignment);
      a.box = Rect((box.x - block.x) * static_cast<float>(anchor % 3) * 0.5f,
                   (box.y - block.y) * (1.0f - static_cast<float>(anchor / 3) * 0.5f), block.x, block.y);
      return a;
    }
    // In a shape each count of lines has its own widest band: the fewest
    // lines that hold the text give the largest size.
    const int most = maxLines > 0 ? maxLines : std::max(1, static_cast<int>((outline.top - outline.bottom) / lineHeight));
    for (int n = 1; n <= most; ++n) {
      const auto band = WidestBand(outline, lineHeight * static_cast<float>(n));
      if (!band) break;
      const auto wrapped = LineBreaker::Wrap(text_, band->width, widthOf);
      a.lines = wrapped.lines;
      const Vector2 block = blockOf(a.lines);
      a.box = Rect(band->x + (band->width - block.x) * 0.5f, band->y, block.x, block.y);
      if (wrapped.cutInsideWord || static_cast<int>(a.lines.size()) > n) continue;
      a.fits = true;
      a.box = NearestCentre(outline, block, a.box);
      return a;
    }
    return a;
  };

  // Whether the text fits a shape in exactly the band of `lines` lines at
  // `unitsSize`, as an attempt tries that count.
  const auto fitsInLines = [&](int unitsSize, int lines) {
    const int pixels = Pixels(unitsSize, pixelsPerUnit);
    const float lineHeight = metrics.LineHeight(pixels);
    const int most = maxLines > 0 ? maxLines : std::max(1, static_cast<int>((outline.top - outline.bottom) / lineHeight));
    if (lines > most) return false;
    const auto band = WidestBand(outline, lineHeight * static_cast<float>(lines));
    if (!band) return false;
    const auto wrapped =
        LineBreaker::Wrap(text_, band->width, [&](std::string_view line) { return metrics.LineWidth(line, pixels); });
    return !wrapped.cutInsideWord && static_cast<int>(wrapped.lines.size()) <= lines;
  };

  Layout layout;
  int chosen = fontSize;
  Attempt best;
  if (!bestFit) {
    best = attempt(fontSize);
  } else {
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize);
    std::optional<Attempt> fitting;
    int fittingSize = lo;
    // In a rect, smaller sizes only shrink the text, so the largest that fits
    // is found by halving. In a shape a smaller size may need one line more,
    // in a narrower band, and miss where a larger one fits. For one count of
    // lines, though, a smaller size only narrows the text and shortens its
    // band, and a shorter band of a convex shape is never narrower: each
    // count's largest fitting size is found by halving, above the best found
    // so far, and the largest of them is the size.
    if (shaped) {
      const int pixelsAtLeast = Pixels(lo, pixelsPerUnit);
      const int counts = maxLines > 0 ? maxLines
                                      : std::max(1, static_cast<int>((outline.top - outline.bottom) /
                                                                     metrics.LineHeight(pixelsAtLeast)));
      int best = 0;
      for (int lines = 1; lines <= counts; ++lines) {
        for (int low = std::max(lo, best + 1), high = hi; low <= high;) {
          const int mid = low + (high - low) / 2;
          if (fitsInLines(mid, lines)) {
            best = mid;
            low = mid + 1;
          } else {
            high = mid - 1;
          }
        }
      }
      if (best > 0) {
        if (Attempt a = attempt(best); a.fits) {
          fitting = std::move(a);
          fittingSize = best;
        }
      }
    }
    while (!shaped && lo <= hi) {
      const int mid = (lo + hi) / 2;
      Attempt a = attempt(mid);
      if (a.fits) {
        fitting = std::move(a);
        fittingSize = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    chosen = fitting ? fittingSize : std::max(1, minSize);
    best = fitting ? std::move(*fitting) : attempt(chosen);
  }
  const float toUnits = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
  layout.fontSize = chosen;
  layout.lines = std::move(best.lines);
  layout.box = Rect(best.box.x * toUnits, best.box.y * toUnits, best.box.width * toUnits, best.box.height * toUnits);
  layout.fits = best.fits;
  return layout;
}

void Text::Paint(UiPainter& painter) const {
  RectTransform* rt = rectTransform();
  if (!rt || !canvas() || text_.empty()) return;
  const Screen screen = OnScreen();
  const Layout& layout = CurrentLayout();
  std::string shown;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) shown += (i ? "\n" : "") + layout.lines[i];
  const float pixels = static_cast<float>(Pixels(layout.fontSize, screen.pixelsPerUnit));
  if (shape.size() < 3) {
    painter.Text({std::move(shown), pixels, drawColor(), screen.rect, alignment});
    return;
  }
  const float p = screen.pixelsPerUnit;
  const Rect box(screen.rect.x + layout.box.x * p, screen.rect.y + layout.box.y * p, layout.box.width * p,
                 layout.box.height * p);
  painter.Text({std::move(shown), pixels, drawColor(), box, TextAnchor::MiddleCenter});
}

}  // namespace engine
