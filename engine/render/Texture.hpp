#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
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
//
// A texture may be made before its pixels (given a Maker): its size, name and
// id are known at once, and its pixels are made the first time anything reads
// them, on whichever thread that is, once. Art asked for by objects that are
// never drawn (a run that ends first, a dialog built hidden) then costs no
// rasterising, and the art a frame first shows is made together (MakeReady).
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // Makes a deferred texture's pixels: its own size in its own format, row by
  // row; anything else (nothing, a size that differs) is taken for art that
  // could not be made and shows the placeholder checker.
  using Maker = std::function<std::shared_ptr<Texture>()>;

  Texture(int width, int height, std::string name = {});
  Texture(int width, int height, std::vector<std::uint32_t> pixels, std::string name = {});
  Texture(int width, int height, std::vector<std::uint32_t> pixels, PixelFormat format, std::string name = {});
  // Pixels made by `make` when first read.
  Texture(int width, int height, PixelFormat format, std::string name, Maker make);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  PixelSize size() const { return {width_, height_}; }
  const std::string& name() const { return name_; }
  PixelFormat format() const { return Made().format_; }
  bool premultiplied() const { return format() == PixelFormat::PremultipliedArgb; }
  // Unique for the life of the process; never reused.
  std::uint64_t id() const { return id_; }
  // Bumped by every change of the pixels.
  std::uint64_t version() const { return version_; }
  // True for the magenta/black checker made when art could not be loaded.
  bool isPlaceholder() const { return Made().placeholder_; }
  // Whether the pixels exist yet: false only for deferred art not yet read.
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  // In `format()`; see CopyPixels for them in a format of the caller's choice.
  const std::vector<std::uint32_t>& pixels() const { return Made().pixels_; }
  std::vector<std::uint32_t> CopyPixels(PixelFormat format) const;
  // What the pixels take, made yet or not.
  std::size_t bytes() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * sizeof(std::uint32_t);
  }

  // Makes the pixels of every deferred texture among `textures` that has none
  // yet, several at once on their own threads, and returns when all exist: a
  // frame that first shows a look's art waits for the longest one, not the sum.
  static void MakeReady(std::span<const Texture* const> textures);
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
  // This texture with its pixels made; the making is the only change a const
  // reader causes, and it happens once, guarded, before any pixel is read.
  const Texture& Made() const {
    if (!ready()) Make();
    return *this;
  }
  void Make() const;
  // Takes the pixels a maker made, or shows the placeholder when it made
  // none this texture can use.
  void Adopt(const std::shared_ptr<Texture>& made) const;
  void FillPlaceholder() const;

  int width_;
  int height_;
  mutable std::vector<std::uint32_t> pixels_;
  std::string name_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  mutable PixelFormat format_ = PixelFormat::StraightRgba;
  mutable bool placeholder_ = false;
  mutable Maker maker_;
  mutable std::once_flag made_;
  mutable std::atomic<bool> ready_{true};
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
