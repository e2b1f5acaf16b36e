/*
 * Records which tiles of a picture hold any alpha and turns that map into boxes to draw or skip.
 * Scan fills one flag per tile, reading texels once at construction. Scaled derives a cautious map
 * for a resized copy, which can be passed as `mayHold` when that copy is scanned, so fewer texels
 * are read. Drawn and Clear are the two halves of one walk over the flags, Runs.
 */
#include "engine/render/ClearTiles.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Tile counts round up, so a width of 70 gives 3 columns, the last 6 texels wide. The flags are
// sized from the counts, which must therefore stay declared before them.
ClearTiles::ClearTiles(int width, int height)
    : columns_((std::max(width, 0) + kTile - 1) / kTile),
      rows_((std::max(height, 0) + kTile - 1) / kTile),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      drawn_(static_cast<std::size_t>(columns_) * rows_, 0) {}

ClearTiles::ClearTiles(const std::uint32_t* texels, int width, int height) : ClearTiles(width, height) {
  Scan(texels, nullptr);
}

ClearTiles::ClearTiles(const std::uint32_t* texels, int width, int height, const ClearTiles& mayHold)
    : ClearTiles(width, height) {
  // A map with another tile grid cannot be matched tile by tile, so it is ignored and every tile
  // is read.
  Scan(texels, mayHold.columns_ == columns_ && mayHold.rows_ == rows_ ? &mayHold : nullptr);
}

void ClearTiles::Scan(const std::uint32_t* texels, const ClearTiles* mayHold) {
  if (!texels) return;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width_;
    const std::size_t first = static_cast<std::size_t>(y / kTile) * columns_;
    std::uint8_t* tiles = drawn_.data() + first;
    const std::uint8_t* worth = mayHold ? mayHold->drawn_.data() + first : nullptr;
    for (int column = 0; column < columns_; ++column) {
      // A tile found drawn in an earlier row is not read again, so mostly opaque art scans
      // quickly.
      if (tiles[column] || (worth && !worth[column])) continue;
      const int x0 = column * kTile, x1 = std::min(width_, x0 + kTile);
      std::uint32_t alpha = 0;
      // ORing whole texels leaves a nonzero top byte exactly when one of them has alpha.
      for (int x = x0; x < x1; ++x) alpha |= row[x];
      tiles[column] = (alpha >> 24) != 0;
    }
  }
  // Counts flags equal to 1, so flags must be stored as 0 or 1, not as any nonzero value.
  drawnTiles_ = static_cast<int>(std::count(drawn_.begin(), drawn_.end(), std::uint8_t{1}));
}

ClearTiles ClearTiles::Scaled(int width, int height) const {
  ClearTiles scaled(width, height);
  if (width_ <= 0 || height_ <= 0) return scaled;
  // For each tile of the copy along one axis, the tiles here its samples
  // read: a copy's pixel p samples around (p + 0.5) * from / to - 0.5 and
  // the texel after, edges padded; a texel of slack either way covers the
  // fixed-point rounding of the scale.
  const auto reach = [](int to, int from, int tiles) {
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(tiles));
    const double step = static_cast<double>(from) / to;
    const auto tileOf = [from](double texel) {
      return std::clamp(static_cast<int>(std::floor(texel)), 0, from - 1) / kTile;
    };
    for (int t = 0; t < tiles; ++t) {
      const int p0 = t * kTile, p1 = std::min(to, p0 + kTile) - 1;
      // Halving 128 texels to 64 gives a step of 2: tile 0 covers pixels 0 to 31, whose samples
      // with slack reach texel 64, so its span is tiles 0 to 2. Tile 1 gets 1 to 3, clamped at the
      // edge.
      spans[static_cast<std::size_t>(t)] = {tileOf((p0 + 0.5) * step - 0.5 - 1), tileOf((p1 + 0.5) * step - 0.5 + 2)};
    }
    return spans;
  };
  const auto across = reach(width, width_, scaled.columns_), down = reach(height, height_, scaled.rows_);
  // Both ends of a span are included. One drawn tile in reach is enough, so the result may name a
  // clear tile as drawn but not the reverse.
  const auto holds = [this](std::pair<int, int> rows, std::pair<int, int> columns) {
    for (int r = rows.first; r <= rows.second; ++r)
      for (int c = columns.first; c <= columns.second; ++c)
        if (drawn_[static_cast<std::size_t>(r) * columns_ + c]) return true;
    return false;
  };
  for (int row = 0; row < scaled.rows_; ++row)
    for (int column = 0; column < scaled.columns_; ++column)
      scaled.drawn_[static_cast<std::size_t>(row) * scaled.columns_ + column] =
          holds(down[static_cast<std::size_t>(row)], across[static_cast<std::size_t>(column)]);
  scaled.drawnTiles_ = static_cast<int>(std::count(scaled.drawn_.begin(), scaled.drawn_.end(), std::uint8_t{1}));
  return scaled;
}

std::vector<ClearTiles::Box> ClearTiles::Drawn(const Box& within) const { return Runs(within, true); }

std::vector<ClearTiles::Box> ClearTiles::Clear(const Box& within) const { return Runs(within, false); }

// Drawn and Clear together cover `within`, clipped to the picture, without overlap. Runs are not
// merged from one tile row to the next.
std::vector<ClearTiles::Box> ClearTiles::Runs(const Box& within, bool holding) const {
  std::vector<Box> boxes;
  const int left = std::max(within.left, 0), top = std::max(within.top, 0);
  const int right = std::min(within.right, width_), bottom = std::min(within.bottom, height_);
  if (right <= left || bottom <= top) return boxes;
  // The right edge is exclusive: a box ending at 64 stops in column 1, not 2.
  const int firstColumn = left / kTile, lastColumn = (right - 1) / kTile;
  for (int row = top / kTile; row <= (bottom - 1) / kTile; ++row) {
    const int y0 = std::max(top, row * kTile), y1 = std::min(bottom, (row + 1) * kTile);
    const std::uint8_t* tiles = drawn_.data() + static_cast<std::size_t>(row) * columns_;
    for (int column = firstColumn; column <= lastColumn;) {
      if ((tiles[column] != 0) != holding) {
        ++column;
        continue;
      }
      const int start = column;
      while (column <= lastColumn && (tiles[column] != 0) == holding) ++column;
      // With `within` from 10 to 100 and columns 0 and 1 matching, the run gives 10 to 64: only
      // its outer ends are clipped.
      boxes.push_back({std::max(left, start * kTile), y0, std::min(right, column * kTile), y1});
    }
  }
  return boxes;
}

}  // namespace engine
