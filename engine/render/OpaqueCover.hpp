#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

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

  // Whether the item is drawn as one quad: four vertices fanned 0 1 2,
  // 0 2 3, or two plain triangles over one rectangle.
  static bool OneQuad(const RenderItem& item, const std::vector<RenderVertex>& vertices);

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
  // Art not asked about for this many frames is forgotten: what is known
  // follows what is drawn, and art that leaves the redrawn area for a while
  // (a bar a coin passes over now and then) is not scanned again.
  static constexpr std::uint64_t kKeepFrames = 120;
  // Once a frame drawn.
  void EndFrame();

 private:
  // Texels [left, right) x [top, bottom).
  struct TexelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  struct Seen {
    std::uint64_t version = 0;
    bool known = false;
    bool opaque = false;
    std::uint64_t lastAsked = 0;  // the frame the art was last asked about
    bool middleKnown = false;
    bool middleScanned = false;
    std::uint64_t middleVersion = 0;
    std::uint64_t middleFirstAsked = 0;  // the frame this version was first asked for its middle
    std::optional<TexelBox> middle;
  };
  bool Opaque(const Texture& texture);
  // The texture's opaque middle, once its version has been asked on two frames.
  std::optional<TexelBox> Middle(const Texture& texture);

  std::unordered_map<std::uint64_t, Seen> art_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
