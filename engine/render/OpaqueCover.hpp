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
class OpaqueCover {
 public:
  // `vertices` in output pixels as drawn, `clip` the item's clip.
  bool Covers(const RenderItem& item, const std::vector<RenderVertex>& vertices, const std::optional<Rect>& clip,
              const Rect& area, const Rect& output);
  // Forgets art not asked about since the last call, so the cache follows what is drawn.
  void EndFrame();

 private:
  struct Seen {
    std::uint64_t version = 0;
    bool known = false;
    bool opaque = false;
    bool used = true;
  };
  bool Opaque(const Texture& texture);

  std::unordered_map<std::uint64_t, Seen> art_;
};

}  // namespace engine
