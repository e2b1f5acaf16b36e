#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.hpp"

namespace engine {

// An image in memory: straight-alpha RGBA pixels, row by row, top row first
// (one std::uint32_t per pixel, bytes R, G, B, A in memory order). Backends
// upload it once per `version` and keep their own GPU copy keyed by `id`,
// watching the texture weakly so that copy goes when the texture does.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int width, int height, std::string name = {});
  Texture(int width, int height, std::vector<std::uint32_t> pixels, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  PixelSize size() const { return {width_, height_}; }
  const std::string& name() const { return name_; }
  // Unique for the life of the process; never reused.
  std::uint64_t id() const { return id_; }
  // Bumped by every change of the pixels.
  std::uint64_t version() const { return version_; }
  // True for the magenta/black checker made when art could not be loaded.
  bool isPlaceholder() const { return placeholder_; }

  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  // Pixel access for tests and effects; (0, 0) is the top left.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Gives back the pixels replaced, for a caller that remakes the picture
  // often to fill again instead of allocating afresh.
  std::vector<std::uint32_t> ReplacePixels(std::vector<std::uint32_t> pixels);

  static std::uint32_t Pack(const Color& color);
  static Color Unpack(std::uint32_t pixel);

  // A visible checker that says "art missing" on screen.
  static std::shared_ptr<Texture> MakePlaceholder(int width = 64, int height = 64);
  // A single white pixel: drawing an untextured item with it gives plain colour.
  static std::shared_ptr<Texture> White();

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  bool placeholder_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
