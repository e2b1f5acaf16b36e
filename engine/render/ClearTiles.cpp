#include "engine/render/ClearTiles.hpp"

#include <algorithm>

namespace engine {

ClearTiles::ClearTiles(const std::uint32_t* texels, int width, int height)
    : columns_((std::max(width, 0) + kTile - 1) / kTile),
      rows_((std::max(height, 0) + kTile - 1) / kTile),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      drawn_(static_cast<std::size_t>(columns_) * rows_, 0) {
  if (!texels) return;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width_;
    std::uint8_t* tiles = drawn_.data() + static_cast<std::size_t>(y / kTile) * columns_;
    for (int column = 0; column < columns_; ++column) {
      if (tiles[column]) continue;
      const int x0 = column * kTile, x1 = std::min(width_, x0 + kTile);
      std::uint32_t alpha = 0;
      for (int x = x0; x < x1; ++x) alpha |= row[x];
      tiles[column] = (alpha >> 24) != 0;
    }
  }
  drawnTiles_ = static_cast<int>(std::count(drawn_.begin(), drawn_.end(), std::uint8_t{1}));
}

std::vector<ClearTiles::Box> ClearTiles::Drawn(const Box& within) const {
  std::vector<Box> boxes;
  const int left = std::max(within.left, 0), top = std::max(within.top, 0);
  const int right = std::min(within.right, width_), bottom = std::min(within.bottom, height_);
  if (right <= left || bottom <= top) return boxes;
  const int firstColumn = left / kTile, lastColumn = (right - 1) / kTile;
  for (int row = top / kTile; row <= (bottom - 1) / kTile; ++row) {
    const int y0 = std::max(top, row * kTile), y1 = std::min(bottom, (row + 1) * kTile);
    const std::uint8_t* tiles = drawn_.data() + static_cast<std::size_t>(row) * columns_;
    for (int column = firstColumn; column <= lastColumn;) {
      if (!tiles[column]) {
        ++column;
        continue;
      }
      const int start = column;
      while (column <= lastColumn && tiles[column]) ++column;
      boxes.push_back({std::max(left, start * kTile), y0, std::min(right, column * kTile), y1});
    }
  }
  return boxes;
}

}  // namespace engine
