#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/Texture.hpp"

namespace engine {

class TextureCache;

// Art for drawing at a given pixel size. A size held for a few frames gets
// art rasterised at exactly that size, which the software path draws as a
// plain copy and which looks sharpest; a size that keeps changing (a tween of
// the size, a swell) takes art made in size steps, so it is not rasterised
// every frame. Art of the first frame built is exact at once: the first
// screen has nothing moving yet, and is what start-up waits for. Exact-size art not drawn for a while is let go, and left to
// the cache's budget, so a slowly drifting size cannot fill memory; art the
// cache already holds at that size is the same texture, not a second copy.
class SizedArt {
 public:
  static constexpr int kSteadyFrames = 30;
  static constexpr std::uint64_t kKeepFrames = 60;

  explicit SizedArt(TextureCache& cache) : cache_(cache) {}

  TexturePtr Get(const std::string& path, int width, int height);
  // Exact art the frame being built does not draw is let go at its end, not
  // kKeepFrames later: for a change that replaces what is shown (a new look)
  // rather than hides it for a moment. The art replaced then leaves the
  // cache's budget before the frame's new art is made, so the two are not
  // held at once.
  void LetGoOfUndrawn() { letGoOfUndrawn_ = true; }
  // Once per built frame, after everything drawn has asked for its art.
  void EndFrame();

  std::size_t exactCount() const { return exact_.size(); }

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Seen {
    std::uint64_t lastFrame = 0;
    int framesRunning = 0;
  };
  struct Exact {
    TexturePtr texture;
    std::uint64_t lastFrame = 0;
  };

  // Counts `seen` as asked for this frame; the frames it has run without a gap.
  int Count(Seen& seen) const;

  TextureCache& cache_;
  std::map<Key, Seen> seen_;
  std::map<std::pair<int, int>, Seen> sizes_;  // whatever art was drawn at that size
  std::map<Key, Exact> exact_;
  std::uint64_t frame_ = 1;
  bool letGoOfUndrawn_ = false;
};

}  // namespace engine
