#include "engine/render/DamageTracker.hpp"

#include <algorithm>
#include <cmath>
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

bool DamageTracker::Differs(std::size_t index, const DrawnItem& item) const {
  return !known_ || index >= last_.size() || last_[index].hash != item.hash || !(last_[index].bounds == item.bounds);
}

std::vector<Rect> DamageTracker::Cut(const Rect& area, const std::vector<Rect>& reached) {
  // One box a band of rows, or an empty one where nothing is reached; each
  // reached rectangle widens only the bands it crosses.
  const int bands = static_cast<int>(std::ceil(area.height / kBand));
  if (bands <= 0) return {};
  struct Extent {
    float x0, y0, x1, y1;
  };
  std::vector<Extent> extents(static_cast<std::size_t>(bands), {area.xMax(), area.yMax(), area.x, area.y});
  for (const Rect& r : reached) {
    const Rect part = Intersect(r, area);
    if (Empty(part)) continue;
    const int first = std::max(0, static_cast<int>((part.y - area.y) / kBand));
    const int last = std::min(bands - 1, static_cast<int>(std::ceil((part.yMax() - area.y) / kBand)) - 1);
    for (int b = first; b <= last; ++b) {
      const float top = area.y + b * kBand, bottom = std::min(top + kBand, area.yMax());
      Extent& e = extents[static_cast<std::size_t>(b)];
      e.x0 = std::min(e.x0, part.x), e.x1 = std::max(e.x1, part.xMax());
      e.y0 = std::min(e.y0, std::max(part.y, top)), e.y1 = std::max(e.y1, std::min(part.yMax(), bottom));
    }
  }
  // The bands split into runs, each drawn as its bounding box, so that the
  // pixels drawn plus kBoxCost a box are fewest: best[j] is the least cost
  // of bands [0, j), from[j] where its last run starts.
  const std::size_t n = extents.size();
  std::vector<float> best(n + 1, 0);
  std::vector<std::size_t> from(n + 1, 0);
  const auto reachedIn = [](const Extent& e) { return e.x1 > e.x0 && e.y1 > e.y0; };
  // A run's box grows by each band of it that something reaches.
  const auto widen = [&reachedIn](Extent& run, const Extent& e) {
    if (!reachedIn(e)) return;
    run.x0 = std::min(run.x0, e.x0), run.y0 = std::min(run.y0, e.y0);
    run.x1 = std::max(run.x1, e.x1), run.y1 = std::max(run.y1, e.y1);
  };
  for (std::size_t j = 1; j <= n; ++j) {
    best[j] = best[j - 1];
    from[j] = j;  // band j-1 alone, or skipped when nothing is reached there
    if (!reachedIn(extents[j - 1])) continue;
    best[j] = std::numeric_limits<float>::max();
    Extent run{area.xMax(), area.yMax(), area.x, area.y};
    for (std::size_t i = j; i-- > 0;) {
      widen(run, extents[i]);
      const float cost = best[i] + (run.x1 - run.x0) * (run.y1 - run.y0) + kBoxCost;
      if (cost < best[j]) best[j] = cost, from[j] = i;
    }
  }
  std::vector<Rect> boxes;
  for (std::size_t j = n; j > 0;) {
    const std::size_t i = from[j];
    if (i == j) {  // nothing reached in band j-1
      --j;
      continue;
    }
    Extent run{area.xMax(), area.yMax(), area.x, area.y};
    for (std::size_t k = i; k < j; ++k) widen(run, extents[k]);
    boxes.push_back({run.x0, run.y0, run.x1 - run.x0, run.y1 - run.y0});
    j = i;
  }
  return boxes;
}

std::vector<Rect> DamageTracker::Compare(std::vector<DrawnItem> items, std::uint64_t frameHash, const Rect& output) {
  std::vector<Rect> damage;
  if (!known_ || frameHash != lastFrameHash_) {
    damage.push_back(output);
  } else {
    // Where the items that changed may change pixels, old and new.
    std::vector<Rect> reached;
    bool cut = false;
    const auto changed = [&](const DrawnItem& item) {
      Add(damage, item.bounds);
      if (item.reach.empty()) {
        reached.push_back(item.bounds);
      } else {
        reached.insert(reached.end(), item.reach.begin(), item.reach.end());
        cut = true;
      }
    };
    const std::size_t common = std::min(items.size(), last_.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (!Differs(i, items[i])) continue;
      changed(last_[i]);
      changed(items[i]);
    }
    for (std::size_t i = common; i < last_.size(); ++i) changed(last_[i]);
    for (std::size_t i = common; i < items.size(); ++i) changed(items[i]);
    for (Rect& r : damage) r = Intersect(r, output);
    damage.erase(std::remove_if(damage.begin(), damage.end(), Empty), damage.end());
    // A pixel of the damage no changed item reaches, then or now, sees the
    // same items in the same colours either side of it: it keeps its colour.
    if (cut) {
      std::vector<Rect> parts;
      for (const Rect& area : damage) {
        const std::vector<Rect> kept = Cut(area, reached);
        parts.insert(parts.end(), kept.begin(), kept.end());
      }
      damage = std::move(parts);
    }
  }
  last_ = std::move(items);
  lastFrameHash_ = frameHash;
  known_ = true;
  return damage;
}

}  // namespace engine
