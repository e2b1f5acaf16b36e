#include "engine/render/Texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

#ifdef __GLIBC__
// Pictures are large and come and go with looks and sizes. glibc raises its
// mmap threshold each time it frees a mapped block, after which such blocks
// come from the heap, where a freed one leaves a hole that the process keeps:
// memory let go was never given back. A fixed threshold keeps every block
// from 1 MiB up in a mapping of its own, returned whole when it is freed.
[[maybe_unused]] const bool kLargeBlocksMapped = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
#endif

std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Called per texel when shading: plain rounding, no library call.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Texture::Texture(int width, int height, std::string name)
    : Texture(width, height, std::vector<std::uint32_t>(), std::move(name)) {}

Texture::Texture(int width, int height, std::vector<std::uint32_t> pixels, std::string name)
    : Texture(width, height, std::move(pixels), PixelFormat::StraightRgba, std::move(name)) {}

Texture::Texture(int width, int height, std::vector<std::uint32_t> pixels, PixelFormat format, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(pixels)), name_(std::move(name)),
      id_(NextTextureId()), format_(format) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

Texture::Texture(int width, int height, PixelFormat format, std::string name, Maker make)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)), id_(NextTextureId()),
      format_(format), maker_(std::move(make)), ready_(false) {}

void Texture::Make() const {
  std::call_once(made_, [this] {
    const Maker make = std::move(maker_);
    maker_ = nullptr;
    Adopt(make ? make() : nullptr);
    ready_.store(true, std::memory_order_release);
  });
}

void Texture::Adopt(const std::shared_ptr<Texture>& made) const {
  if (made && made.get() != this && made->width_ == width_ && made->height_ == height_) {
    made->Made();
    pixels_ = std::move(made->pixels_);
    format_ = made->format_;
    placeholder_ = made->placeholder_;
  } else {
    FillPlaceholder();
  }
}

void Texture::FillPlaceholder() const {
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  const std::uint32_t magenta = Pack(Color(1, 0, 1, 1), format_);
  const std::uint32_t black = Pack(Color::Black(), format_);
  const int cell = std::max(1, std::min(width_, height_) / 8);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = ((x / cell + y / cell) % 2 == 0) ? magenta : black;
  placeholder_ = true;
}

void Texture::MakeReady(std::span<const Texture* const> textures) {
  std::vector<const Texture*> pending;
  for (const Texture* texture : textures)
    if (texture && !texture->ready() && std::find(pending.begin(), pending.end(), texture) == pending.end())
      pending.push_back(texture);
  if (pending.empty()) return;
  // One thread each but the last, made here; a texture another thread is
  // already making is waited for inside Make, not made twice.
  std::vector<std::future<void>> others;
  others.reserve(pending.size() - 1);
  for (std::size_t i = 0; i + 1 < pending.size(); ++i) {
    try {
      others.push_back(std::async(std::launch::async, [texture = pending[i]] { texture->Made(); }));
    } catch (const std::system_error&) {
      pending[i]->Made();  // no thread to be had: made here, in turn
    }
  }
  pending.back()->Made();
  for (std::future<void>& other : others) other.get();
}

// Integers throughout: whole pictures go through these when a backend needs
// the other format. x * a / 255 rounded is (t + t / 256) / 256 with t = x * a + 128.
std::uint32_t Texture::PremultiplyRgba(std::uint32_t rgba) {
  const std::uint32_t a = rgba >> 24;
  const std::uint32_t r = rgba & 0xff, g = (rgba >> 8) & 0xff, b = (rgba >> 16) & 0xff;
  if (a == 255) return 0xFF000000u | r << 16 | g << 8 | b;
  if (a == 0) return 0;
  const auto times = [a](std::uint32_t x) {
    const std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  return a << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

std::uint32_t Texture::StraightenArgb(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
  if (a == 0) return 0;
  if (a != 255) {
    // A colour above its alpha cannot come from a sound premultiply; clamp it.
    r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
    g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
    b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
  }
  return r | g << 8 | b << 16 | a << 24;
}

std::uint32_t Texture::Convert(std::uint32_t pixel, PixelFormat from, PixelFormat to) {
  if (from == to) return pixel;
  return to == PixelFormat::PremultipliedArgb ? PremultiplyRgba(pixel) : StraightenArgb(pixel);
}

std::uint32_t Texture::Pack(const Color& c, PixelFormat format) {
  const std::uint32_t rgba = static_cast<std::uint32_t>(ToByte(c.r)) | (static_cast<std::uint32_t>(ToByte(c.g)) << 8) |
                             (static_cast<std::uint32_t>(ToByte(c.b)) << 16) |
                             (static_cast<std::uint32_t>(ToByte(c.a)) << 24);
  return format == PixelFormat::StraightRgba ? rgba : PremultiplyRgba(rgba);
}

Color Texture::Unpack(std::uint32_t p, PixelFormat format) {
  if (format == PixelFormat::PremultipliedArgb) p = StraightenArgb(p);
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>(p & 0xff) * k, static_cast<float>((p >> 8) & 0xff) * k,
          static_cast<float>((p >> 16) & 0xff) * k, static_cast<float>(p >> 24) * k};
}

std::vector<std::uint32_t> Texture::CopyPixels(PixelFormat format) const {
  Made();
  if (format == format_) return pixels_;
  std::vector<std::uint32_t> out(pixels_.size());
  if (format == PixelFormat::PremultipliedArgb)
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), PremultiplyRgba);
  else
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), StraightenArgb);
  return out;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  Made();
  return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x], format_);
}

void Texture::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Made();
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(color, format_);
  ++version_;
}

std::vector<std::uint32_t> Texture::ReplacePixels(std::vector<std::uint32_t> pixels) {
  // The format as made, without making pixels about to be replaced.
  return ReplacePixels(std::move(pixels), format_);
}

std::vector<std::uint32_t> Texture::ReplacePixels(std::vector<std::uint32_t> pixels, PixelFormat format) {
  // Pixels not made yet never will be: the maker goes unrun.
  if (!ready()) {
    std::call_once(made_, [this] {
      maker_ = nullptr;
      ready_.store(true, std::memory_order_release);
    });
  }
  pixels.resize(bytes() / sizeof(std::uint32_t), 0);
  std::swap(pixels_, pixels);
  format_ = format;
  ++version_;
  return pixels;
}

std::shared_ptr<Texture> Texture::MakePlaceholder(int width, int height) {
  auto texture = std::make_shared<Texture>(width, height, "placeholder");
  texture->FillPlaceholder();
  return texture;
}

std::shared_ptr<Texture> Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, std::vector<std::uint32_t>{0xffffffffu}, "white");
  return white;
}

}  // namespace engine
