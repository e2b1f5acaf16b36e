#pragma once
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Texture.hpp"

namespace engine {

class Resources;

// Art by asset path ("render-demo/star.svg"), decoded once per size and kept.
// SVG is rasterised with librsvg and cairo at the pixel size asked for (the
// screen's needs, not the file's nominal size); PNG is decoded with SDL_image
// at its own size. A missing or broken file logs one warning and gives a
// visible placeholder, never nothing, so a bad asset shows on screen instead
// of crashing or vanishing.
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

  // `width`/`height` in pixels; 0 for one of them keeps the SVG's aspect, both
  // 0 uses its own size. The same path and size give the same texture.
  TexturePtr GetSvg(std::string_view assetPath, int width, int height = 0);
  // The same art made afresh and not kept: for callers that keep it themselves.
  TexturePtr LoadSvg(std::string_view assetPath, int width, int height = 0) const;
  TexturePtr GetPng(std::string_view assetPath);
  // By extension: ".svg" goes to GetSvg, anything else to GetPng (size ignored).
  TexturePtr Get(std::string_view assetPath, int width = 0, int height = 0);

  // SVG text (not a path) rasterised directly, e.g. art made in code; not cached.
  static TexturePtr RasteriseSvgData(std::string_view svgText, int width, int height, std::string name = {},
                                     bool* ok = nullptr);

  std::size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  using Key = std::tuple<std::string, int, int>;
  std::optional<std::string> LoadArt(std::string_view assetPath) const;
  ResourcesSource resources_;
  std::map<Key, TexturePtr> entries_;
};

}  // namespace engine
