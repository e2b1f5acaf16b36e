#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/RenderTypes.hpp"

namespace engine {

// What one drawn item was, for telling frames apart: a hash of everything
// that decides its pixels and the output pixels it may touch.
struct DrawnItem {
  std::uint64_t hash = 0;
  Rect bounds;  // output pixels, whole, clipped; empty when it touches none
};

// Finds the parts of the output that differ between two frames, so a target
// that keeps its last frame redraws only those. Items are compared place by
// place in draw order: where the two frames hold the same item, a pixel
// outside every differing item's old and new bounds sees the same items in
// the same order, so it keeps its colour. An item added or removed early
// shifts the rest and widens the damage, which costs time, never pixels.
class DamageTracker {
 public:
  // Damage is kept to a few rectangles: each costs a pass over the items.
  static constexpr std::size_t kMaxRects = 4;

  // This frame's items against the last frame's (which they then replace);
  // the rectangles to redraw, within `output`. The whole output after
  // `Forget`, on the first frame and when `frameHash` (what every item
  // shares: the viewport, the clear colour) changes.
  std::vector<Rect> Compare(std::vector<DrawnItem> items, std::uint64_t frameHash, const Rect& output);
  // The next comparison damages everything (the target lost its pixels).
  void Forget() { known_ = false; }

  // Merges `rect` into `rects`, keeping at most kMaxRects of them.
  static void Add(std::vector<Rect>& rects, const Rect& rect);

 private:
  std::vector<DrawnItem> last_;
  std::uint64_t lastFrameHash_ = 0;
  bool known_ = false;
};

}  // namespace engine
