#include "engine/render/DamageTracker.hpp"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Touch(const Rect& a, const Rect& b) {
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

float Area(const Rect& r) { return r.width * r.height; }

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DamageTracker::Add(std::vector<Rect>& rects, const Rect& rect) {
  if (Empty(rect)) return;
  Rect grown = rect;
  // Whatever it touches becomes one rectangle, repeatedly, as a union can
  // reach further ones.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects.begin(); it != rects.end(); ++it) {
      if (Touch(*it, grown)) {
        grown = Union(*it, grown);
        rects.erase(it);
        merged = true;
        break;
      }
    }
  }
  rects.push_back(grown);
  while (rects.size() > kMaxRects) {
    // Too many apart: join the pair whose union wastes least.
    std::size_t bestA = 0, bestB = 1;
    float bestWaste = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < rects.size(); ++a) {
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        const float waste = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
        if (waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
      }
    }
    const Rect joined = Union(rects[bestA], rects[bestB]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestA));
    Add(rects, joined);
  }
}

std::vector<Rect> DamageTracker::Compare(std::vector<DrawnItem> items, std::uint64_t frameHash, const Rect& output) {
  std::vector<Rect> damage;
  if (!known_ || frameHash != lastFrameHash_) {
    damage.push_back(output);
  } else {
    const std::size_t common = std::min(items.size(), last_.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (items[i].hash == last_[i].hash && items[i].bounds == last_[i].bounds) continue;
      Add(damage, last_[i].bounds);
      Add(damage, items[i].bounds);
    }
    for (std::size_t i = common; i < last_.size(); ++i) Add(damage, last_[i].bounds);
    for (std::size_t i = common; i < items.size(); ++i) Add(damage, items[i].bounds);
    for (Rect& r : damage) r = Intersect(r, output);
    damage.erase(std::remove_if(damage.begin(), damage.end(), Empty), damage.end());
  }
  last_ = std::move(items);
  lastFrameHash_ = frameHash;
  known_ = true;
  return damage;
}

}  // namespace engine
