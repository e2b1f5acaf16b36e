#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// PNG files into straight RGBA, through libpng (which cairo loads anyway, so
// reading a picture costs the process no library of its own). Every colour
// type and depth the format has comes out as 8-bit R, G, B, A bytes in
// memory: palettes and grey expanded, 16-bit channels cut to their high
// byte, a transparency chunk made alpha, interlaced files assembled. No
// gamma is applied: art is shown with the values it was saved with.
class PngReader {
 public:
  // Larger pictures are refused before any pixel is allocated: no screen
  // needs them, and a tiny hostile file can claim any size.
  static constexpr int kMaxSide = 8192;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, top first; bytes R, G, B, A
  };

  // The picture, or nothing with why in `error` (truncated, a bad checksum,
  // not a PNG, too large).
  static std::optional<Image> Decode(std::string_view bytes, std::string* error = nullptr);
  static std::optional<Image> ReadFile(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
