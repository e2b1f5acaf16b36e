#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/ArtScans.hpp"
#include "engine/render/RenderQueue.hpp"

namespace engine {

// Where along each band of its rows a picture holds anything. Round art
// (a ball, a coin, a ring) leaves the corners of its box clear, and when it
// moves those corners keep their pixels: the damage of a frame need only
// reach what such art covers, row band by row band, not its whole box.
class ArtRows {
 public:
  // Texel rows looked at together.
  static constexpr int kRows = 8;
  // Output pixels a reach is widened by on every side: filtering reads a
  // texel past where a pixel lands, an upright draw snaps to whole pixels and
  // keeps a scaled copy, centred, while its size stays within a pixel or two.
  static constexpr float kMargin = 3;
  // Bands are joined until at least this tall on the output: a reach is a
  // few boxes, not one per texel band.
  static constexpr float kMinBoxHeight = 16;

  // The boxes of output pixels, within `bounds`, an upright and unmirrored
  // quad of whole art blended over may change: along each band of its rows,
  // from the first to the last texel there with any alpha. Empty when not
  // known, which means all of `bounds`: art drawn any other way, art new this frame
  // (asked on a second frame, it is scanned once per version), or art that
  // holds something in every column of every band.
  std::vector<Rect> Reach(const RenderItem& item, const std::vector<RenderVertex>& vertices, const Rect& bounds);

  // Once a frame drawn.
  void EndFrame() { scans_.EndFrame(); }

 private:
  struct Bands {
    bool full = false;  // something in every column of every band
    // Per band of kRows texel rows, texel columns [first, last); first == last when clear.
    std::vector<std::pair<int, int>> columns;
  };
  static Bands Scan(const Texture& texture);

  ArtScans<Bands> scans_;
};

}  // namespace engine
