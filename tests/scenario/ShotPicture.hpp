#pragma once
// A screenshot the app wrote, read back pixel by pixel, for scenario tests
// that check what was drawn where.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/PngReader.hpp"

namespace test {

struct Rgb {
  int r, g, b;
};

class ShotPicture {
 public:
  explicit ShotPicture(const std::string& file) : image_(engine::PngReader::ReadFile(file)) {}
  bool ok() const { return image_.has_value(); }
  int width() const { return image_->width; }
  int height() const { return image_->height; }
  Rgb At(int x, int y) const {
    const auto* p = reinterpret_cast<const unsigned char*>(&image_->pixels[static_cast<std::size_t>(y) * width() + x]);
    return {p[0], p[1], p[2]};
  }
  // Where a world point lands on a 9:16 shot of a camera at the origin with
  // a half height of 6.4, as the tools' and the demo's cameras are.
  Rgb AtWorld(float x, float y) const {
    const auto [px, py] = PixelOf(x, y);
    return At(px, py);
  }
  // The mean colour of the 5 × 5 pixels round a world point.
  std::array<double, 3> AroundWorld(float x, float y) const {
    const auto [cx, cy] = PixelOf(x, y);
    std::array<double, 3> sum{};
    int n = 0;
    for (int py = cy - 2; py <= cy + 2; ++py)
      for (int px = cx - 2; px <= cx + 2; ++px, ++n) {
        const Rgb c = At(px, py);
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
      }
    for (double& s : sum) s /= n;
    return sum;
  }
  // The brightest grey level in the box [x0, x1) × [y0, y1).
  int BrightestIn(int x0, int y0, int x1, int y1) const {
    int best = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        best = std::max(best, (c.r + c.g + c.b) / 3);
      }
    return best;
  }

 private:
  std::array<int, 2> PixelOf(float x, float y) const {
    const float ppu = height() / 12.8f;
    return {static_cast<int>(std::lround(width() / 2.0f + x * ppu)),
            static_cast<int>(std::lround(height() / 2.0f - y * ppu))};
  }

  std::optional<engine::PngReader::Image> image_;
};

}  // namespace test
