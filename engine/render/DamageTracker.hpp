#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/RenderTypes.hpp"

namespace engine {

// What one drawn item was, for telling frames apart: a hash of everything
// that decides its pixels and the output pixels it may touch.
struct DrawnItem {
  DrawnItem() = default;
  DrawnItem(std::uint64_t hash, const Rect& bounds, std::vector<Rect> reach = {})
      : hash(hash), bounds(bounds), reach(std::move(reach)) {}

  std::uint64_t hash = 0;
  Rect bounds;  // output pixels, whole, clipped; empty when it touches none
  // Where within its bounds it may change pixels, when known (round art
  // leaves the corners of its box clear); empty: all of its bounds.
  std::vector<Rect> reach;
};

// Finds the parts of the output that differ between two frames, so a target
// that keeps its last frame redraws only those. Items are compared place by
// place in draw order: where the two frames hold the same item, a pixel
// outside every differing item's old and new bounds sees the same items in
// the same order, so it keeps its colour. An item added or removed early
// shifts the rest and widens the damage, which costs time, never pixels.
// The same holds outside what the differing items reach within their bounds,
// where that is known: each rectangle of damage is then cut down to it.
class DamageTracker {
 public:
  // The old and new bounds are merged into a few rectangles, before any is
  // cut: each costs a pass over the items.
  static constexpr std::size_t kMaxRects = 4;

  // This frame's items against the last frame's (which they then replace);
  // the rectangles to redraw, within `output`. The whole output after
  // `Forget`, on the first frame and when `frameHash` (what every item
  // shares: the viewport, the clear colour) changes.
  std::vector<Rect> Compare(std::vector<DrawnItem> items, std::uint64_t frameHash, const Rect& output);
  // The next comparison damages everything (the target lost its pixels).
  void Forget() { known_ = false; }
  // Whether `item`, at `index` in this frame's items, differs from the last
  // frame's there, so that its reach is worth finding.
  bool Differs(std::size_t index, const DrawnItem& item) const;

  // Merges `rect` into `rects`, keeping at most kMaxRects of them.
  static void Add(std::vector<Rect>& rects, const Rect& rect);

  // Output rows looked at together when `area` is cut down to what
  // `reached` covers.
  static constexpr float kBand = 32;
  // What one more box of a cut area costs, in pixels drawn: each box is a
  // pass over every item and a draw of each it meets.
  static constexpr float kBoxCost = 4000;
  // The parts of `area` that the rectangles `reached` cover, band by band of
  // rows, each band from its leftmost to its rightmost reached pixel, runs of
  // bands joined where a box costs more than the pixels it saves: a few
  // boxes that hold every reached pixel of `area`, none of them overlapping.
  static std::vector<Rect> Cut(const Rect& area, const std::vector<Rect>& reached);

 private:
  std::vector<DrawnItem> last_;
  std::uint64_t lastFrameHash_ = 0;
  bool known_ = false;
};

}  // namespace engine
