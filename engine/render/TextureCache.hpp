#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Texture.hpp"

namespace engine {

class RasterCache;
class Resources;

// Art by asset path ("render-demo/star.svg"), decoded once per size and kept.
// SVG is rasterised with librsvg and cairo at the pixel size asked for (the
// screen's needs, not the file's nominal size) straight into premultiplied
// ARGB textures, as cairo draws and pixman composites, large art in bands on
// several cores (SvgBands); PNG is decoded with libpng (PngReader) at its own
// size into straight RGBA. A missing or broken file logs one warning and gives a
// visible placeholder, never nothing, so a bad asset shows on screen instead
// of crashing or vanishing.
//
// The cache keeps a byte budget: once the pixels it knows pass it, art that
// no one else holds goes, the least recently asked for first, and art no one
// holds and no one asked for in a while goes anyway. Art still held (by a
// sprite, a material) is never dropped, so what is on screen stays; asked for
// again after it went, it is made afresh with the same pixels.
class TextureCache {
 public:
  // Where files are looked up, asked at each load, so an owner that swaps its
  // resources never leaves the cache reading the old ones.
  using ResourcesSource = std::function<const Resources*()>;

  // Looks files up through `resources`; without any, paths are used as they stand.
  explicit TextureCache(const Resources* resources = nullptr);
  explicit TextureCache(ResourcesSource resources);
  ~TextureCache();

  void SetResources(const Resources* resources) {
    resources_ = [resources] { return resources; };
  }
  // Where sized SVG art is kept once rasterised and looked for before it is
  // rasterised again (in this run or the next); none by default.
  void SetRasterCache(std::shared_ptr<const RasterCache> cache) { rasterCache_ = std::move(cache); }

  // `width`/`height` in pixels; 0 for one of them keeps the SVG's aspect, both
  // 0 uses its own size. The same path and size give the same texture. With
  // both sizes given, the pixels are made when first read (Texture::Maker).
  TexturePtr GetSvg(std::string_view assetPath, int width, int height = 0);
  // The same art made afresh and not kept: for callers that keep it themselves.
  TexturePtr LoadSvg(std::string_view assetPath, int width, int height = 0) const;
  TexturePtr GetPng(std::string_view assetPath);
  // By extension: ".svg" goes to GetSvg, anything else to GetPng (size ignored).
  TexturePtr Get(std::string_view assetPath, int width = 0, int height = 0);

  // SVG text (not a path) rasterised directly, e.g. art made in code; not cached.
  static TexturePtr RasteriseSvgData(std::string_view svgText, int width, int height, std::string name = {},
                                     bool* ok = nullptr);

  // About one look's worth of a phone screen's unheld art (a look's
  // background, layers and panel at 1080x1920 take some 35 MiB) beside what
  // is shown: the look just left comes back without rasterising, while a
  // session of looks keeps no more than that once they are let go.
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{40} << 20;
  // A sanity bound on art's pixel size: larger is a stray number, not a screen's need.
  static constexpr int kMostPixelsASide = 8192;
  // Unheld art not asked for in this many frames goes even under the budget.
  static constexpr std::uint64_t kIdleFrames = 600;

  // A screen larger than a phone's draws each look's art larger: with the
  // default budget, the cache keeps as many looks' worth for it, never less
  // than kDefaultBudgetBytes (the art on a 1440x2560 screen alone passes it,
  // and art let go for a moment would be rasterised again). A budget set
  // with SetBudget is kept whatever the screen.
  static constexpr std::size_t kBudgetScreenPixels = std::size_t{1080} * 1920;
  void FitBudgetToScreen(PixelSize screen);

  // Bytes of pixels the cache aims to keep; art in use may take it past.
  void SetBudget(std::size_t bytes);
  std::size_t budget() const { return budget_; }
  // Pixels of every texture the cache knows, held elsewhere or not.
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  void Clear();
  // Once per drawn frame: the clock for art left idle.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    TexturePtr texture;
    std::size_t bytes = 0;
    std::uint64_t lastAsked = 0;  // on the frame clock
    std::uint64_t askOrder = 0;   // ties on one frame broken by order of asking
  };
  std::optional<std::string> LoadArt(std::string_view assetPath) const;
  TexturePtr Find(const Key& key);
  void Keep(Key key, const TexturePtr& texture);
  void Evict();

  ResourcesSource resources_;
  std::shared_ptr<const RasterCache> rasterCache_;
  std::map<Key, Entry> entries_;
  std::size_t budget_ = kDefaultBudgetBytes;
  bool budgetSet_ = false;  // by SetBudget, which no screen changes
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t asks_ = 0;
};

}  // namespace engine
