#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/ArtScans.hpp"
#include "engine/render/RenderQueue.hpp"

namespace engine {

// Tells whether one drawn item paints every pixel of an area with an opaque
// colour: an unturned quad of opaque art (a full-screen background) or of
// opaque colour, at full alpha, unclipped there. Whatever lies under such an
// item in that area, the clear colour included, need not be drawn at all.
// It also finds the opaque middle of art that is not opaque throughout (the
// body of a ball inside its soft rim), under which nothing need be drawn.
class OpaqueCover {
 public:
  // Middles smaller than this on either side are not worth splitting draws around.
  static constexpr float kMinMiddle = 32;

  // `vertices` in output pixels as drawn, `clip` the item's clip.
  bool Covers(const RenderItem& item, const std::vector<RenderVertex>& vertices, const std::optional<Rect>& clip,
              const Rect& area, const Rect& output);
  // The whole output pixels a quad of art at full alpha surely paints
  // opaque: the largest box of its art whose texels are all at full alpha,
  // kept far enough inside for filtering to read no other texel, within its
  // clip and the output. Drawn turned or mirrored, the upright box that fits
  // inside that box as drawn. None for anything that may let what is under
  // it show anywhere (faded, added light, a quad that is no parallelogram,
  // art whose texture corners are not its own), for art new this frame (art
  // that changes every frame is not worth the scan), or for a middle under
  // kMinMiddle.
  std::optional<Rect> OpaqueMiddle(const RenderItem& item, const std::vector<RenderVertex>& vertices,
                                   const std::optional<Rect>& clip, const Rect& output);
  // Art not asked about for this many frames is forgotten.
  static constexpr std::uint64_t kKeepFrames = ArtScans<int>::kKeepFrames;
  // Once a frame drawn.
  void EndFrame();

 private:
  // Texels [left, right) x [top, bottom).
  struct TexelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  struct Opacity {
    std::uint64_t version = 0;
    bool opaque = false;
    std::uint64_t lastAsked = 0;  // the frame the art was last asked about
  };
  bool Opaque(const Texture& texture);
  // The largest box of the art's texels that are all at full alpha, if any.
  static std::optional<TexelBox> ScanMiddle(const Texture& texture);

  std::unordered_map<std::uint64_t, Opacity> opacity_;
  ArtScans<std::optional<TexelBox>> middles_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
