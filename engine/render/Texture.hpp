#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.hpp"

namespace engine {

// How a texture's std::uint32_t texels hold their colour. Alpha is the top
// byte of the word in both, so a test for "any art here" reads either alike.
enum class PixelFormat : std::uint8_t {
  // Bytes R, G, B, A in memory, the colour as it is (not times alpha):
  // what image files decode to and what code that shades colours writes.
  StraightRgba,
  // Native-endian 0xAARRGGBB with the colour already times alpha: what cairo
  // rasterises and pixman composites from, so art kept this way is drawn in
  // software from its own pixels with no conversion and no second copy.
  PremultipliedArgb,
};

// An image in memory, row by row, top row first, one std::uint32_t per pixel
// in the texture's `format()`. Backends upload it once per `version` and keep
// their own copy keyed by `id`, watching the texture weakly so that copy goes
// when the texture does. Colours read or written one at a time (GetPixel,
// SetPixel, Pack, Unpack) are straight in either format.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(int width, int height, std::string name = {});
  Texture(int width, int height, std::vector<std::uint32_t> pixels, std::string name = {});
  Texture(int width, int height, std::vector<std::uint32_t> pixels, PixelFormat format, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  PixelSize size() const { return {width_, height_}; }
  const std::string& name() const { return name_; }
  PixelFormat format() const { return format_; }
  bool premultiplied() const { return format_ == PixelFormat::PremultipliedArgb; }
  // Unique for the life of the process; never reused.
  std::uint64_t id() const { return id_; }
  // Bumped by every change of the pixels.
  std::uint64_t version() const { return version_; }
  // True for the magenta/black checker made when art could not be loaded.
  bool isPlaceholder() const { return placeholder_; }

  // In `format()`; see CopyPixels for them in a format of the caller's choice.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::vector<std::uint32_t> CopyPixels(PixelFormat format) const;
  std::size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }
  // Pixel access for tests and effects; (0, 0) is the top left.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Gives back the pixels replaced, for a caller that remakes the picture
  // often to fill again instead of allocating afresh. The new pixels are in
  // `format()`, or in `format` when given, which the texture then keeps.
  std::vector<std::uint32_t> ReplacePixels(std::vector<std::uint32_t> pixels);
  std::vector<std::uint32_t> ReplacePixels(std::vector<std::uint32_t> pixels, PixelFormat format);

  // A straight colour as one texel of `format`, and back.
  static std::uint32_t Pack(const Color& color, PixelFormat format = PixelFormat::StraightRgba);
  static Color Unpack(std::uint32_t pixel, PixelFormat format = PixelFormat::StraightRgba);
  // One texel from one format to the other, rounded to the nearest level
  // (colour times alpha over 255 one way, divided by it the other).
  static std::uint32_t Convert(std::uint32_t pixel, PixelFormat from, PixelFormat to);
  static std::uint32_t PremultiplyRgba(std::uint32_t rgba);
  static std::uint32_t StraightenArgb(std::uint32_t argb);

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
  PixelFormat format_ = PixelFormat::StraightRgba;
  bool placeholder_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
