#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Which square tiles of a premultiplied picture hold nothing at all. Much of
// the ball's art is scattered over a large square (stars and pieces around
// it, a ring, a shadow), and an "over" of a clear texel still reads and
// writes the target: drawing only the runs of tiles that hold something
// skips that work, as run-length blits once did, without a second copy.
class ClearTiles {
 public:
  static constexpr int kTile = 32;

  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  // Alpha is the top byte of each texel; `width` texels a row.
  ClearTiles(const std::uint32_t* texels, int width, int height);
  // The same, reading only the tiles `mayHold` (found for a picture of this
  // size) says may hold something; the others are taken as clear unread.
  ClearTiles(const std::uint32_t* texels, int width, int height, const ClearTiles& mayHold);

  // The tiles of a copy of this picture scaled to `width` x `height` with
  // bilinear samples, its edges padded, that may hold something: a tile
  // whose samples reach only clear tiles here is clear in the copy. Found
  // from the tiles alone, without reading a texel: a copy made again at each
  // size a swell passes through then scales and scans only what art reaches.
  ClearTiles Scaled(int width, int height) const;

  // The parts of `within` (in texels) that hold something: along each row of
  // tiles, one box per run of tiles that are not clear, clipped to `within`.
  std::vector<Box> Drawn(const Box& within) const;
  // The rest of `within`, in the same way: the runs of clear tiles.
  std::vector<Box> Clear(const Box& within) const;
  bool allClear() const { return drawnTiles_ == 0; }

 private:
  ClearTiles(int width, int height);
  void Scan(const std::uint32_t* texels, const ClearTiles* mayHold);
  std::vector<Box> Runs(const Box& within, bool holding) const;

  int columns_ = 0, rows_ = 0, width_ = 0, height_ = 0;
  int drawnTiles_ = 0;
  std::vector<std::uint8_t> drawn_;  // per tile, row by row: 1 where any texel has alpha
};

}  // namespace engine
