#include "engine/render/Texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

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
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::move(pixels)), name_(std::move(name)),
      id_(NextTextureId()) {
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

std::uint32_t Texture::Pack(const Color& c) {
  return static_cast<std::uint32_t>(ToByte(c.r)) | (static_cast<std::uint32_t>(ToByte(c.g)) << 8) |
         (static_cast<std::uint32_t>(ToByte(c.b)) << 16) | (static_cast<std::uint32_t>(ToByte(c.a)) << 24);
}

Color Texture::Unpack(std::uint32_t p) {
  constexpr float k = 1.0f / 255.0f;
  return {static_cast<float>(p & 0xff) * k, static_cast<float>((p >> 8) & 0xff) * k,
          static_cast<float>((p >> 16) & 0xff) * k, static_cast<float>(p >> 24) * k};
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(color);
  ++version_;
}

std::vector<std::uint32_t> Texture::ReplacePixels(std::vector<std::uint32_t> pixels) {
  pixels.resize(pixels_.size(), 0);
  std::swap(pixels_, pixels);
  ++version_;
  return pixels;
}

std::shared_ptr<Texture> Texture::MakePlaceholder(int width, int height) {
  auto texture = std::make_shared<Texture>(width, height, "placeholder");
  const std::uint32_t magenta = Pack(Color(1, 0, 1, 1));
  const std::uint32_t black = Pack(Color::Black());
  const int cell = std::max(1, std::min(texture->width(), texture->height()) / 8);
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x)
      texture->pixels_[static_cast<std::size_t>(y) * texture->width() + x] =
          ((x / cell + y / cell) % 2 == 0) ? magenta : black;
  texture->placeholder_ = true;
  return texture;
}

std::shared_ptr<Texture> Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, std::vector<std::uint32_t>{0xffffffffu}, "white");
  return white;
}

}  // namespace engine
