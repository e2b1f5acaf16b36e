#include "engine/render/SizedArt.hpp"

#include <algorithm>
#include <utility>

#include "engine/render/TextureCache.hpp"

namespace engine {
namespace {

bool IsSvg(const std::string& path) { return path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }

int Step(int pixels) { return std::max(8, (pixels + 31) / 32 * 32); }

}  // namespace

TexturePtr SizedArt::Get(const std::string& path, int width, int height) {
  if (!IsSvg(path)) return cache_.Get(path);  // bitmaps have one size only
  width = std::max(1, width);
  height = std::max(1, height);
  Key key{path, width, height};
  // A size held steady on screen stays steady when the art in it changes (a
  // new look on the same sprite): that art is made exact at once, without a
  // stepped raster and its scaled copies in between.
  const bool steadySize = Count(sizes_[{width, height}]) > kSteadyFrames;
  if (auto found = exact_.find(key); found != exact_.end()) {
    found->second.lastFrame = frame_;
    return found->second.texture;
  }
  // Nor is there anything to follow in the first frame built: a screen
  // shows itself still, and its art made in steps would be made again,
  // exact, half a second later.
  const bool firstFrame = frame_ == 1;
  if (Count(seen_[key]) >= kSteadyFrames || steadySize || firstFrame) {
    Exact& exact = exact_[key];
    // Through the cache: art already made at this size (a sprite's own, the
    // same picture on two sprites) is shared, not rasterised a second time.
    exact.texture = cache_.GetSvg(path, width, height);
    exact.lastFrame = frame_;
    seen_.erase(key);
    return exact.texture;
  }
  return cache_.Get(path, Step(width), Step(height));
}

int SizedArt::Count(Seen& seen) const {
  if (seen.lastFrame != frame_) {
    seen.framesRunning = seen.lastFrame + 1 == frame_ ? seen.framesRunning + 1 : 1;
    seen.lastFrame = frame_;
  }
  return seen.framesRunning;
}

void SizedArt::EndFrame() {
  std::erase_if(seen_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
  std::erase_if(sizes_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
  const std::uint64_t keep = std::exchange(letGoOfUndrawn_, false) ? 0 : kKeepFrames;
  std::erase_if(exact_, [this, keep](const auto& entry) { return entry.second.lastFrame + keep < frame_; });
  ++frame_;
  // The built frame is the cache's clock too: art let go this frame (the
  // exact art above, a sprite's old look) can leave it now.
  cache_.EndFrame();
}

}  // namespace engine
