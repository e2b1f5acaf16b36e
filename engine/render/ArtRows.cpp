/*
 * Finds which output pixels round or ragged art can change, so that its clear corners need no
 * redraw. Scan reduces a texture to one column range per band of rows, kept by version in the
 * shared scan cache. Reach maps those ranges through the quad's upright box to output boxes,
 * joining thin bands. EndFrame must follow each drawn frame, or a new version stays on its first
 * frame and is not scanned.
 */
#include "engine/render/ArtRows.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/QuadShape.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

ArtRows::Bands ArtRows::Scan(const Texture& texture) {
  Bands found;
  const int width = texture.width(), height = texture.height();
  const std::vector<std::uint32_t>& texels = texture.pixels();
  if (width <= 0 || height <= 0 || texels.size() < static_cast<std::size_t>(width) * height) {
    // Unusable pixels count as full, so Reach falls back to all of `bounds`.
    found.full = true;
    return found;
  }
  // Rounded up, so 20 rows give 3 bands. {width, 0} is an inverted range that the first texel with
  // alpha replaces.
  found.columns.assign(static_cast<std::size_t>((height + kRows - 1) / kRows), {width, 0});
  found.full = true;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = texels.data() + static_cast<std::size_t>(y) * width;
    auto& [first, last] = found.columns[static_cast<std::size_t>(y / kRows)];
    // Alpha is the top byte of each texel in either pixel format. Only
    // what lies outside the band's columns found so far is looked at.
    int x = 0;
    while (x < first && (row[x] >> 24) == 0) ++x;
    if (x < first) first = x;
    // Texels before `last` are already covered. In a clear row x stops at `first`, so neither end
    // moves.
    const int stop = std::max(last, x);
    int end = width;
    while (end > stop && (row[end - 1] >> 24) == 0) --end;
    if (end > stop) last = end;
  }
  for (auto& [first, last] : found.columns) {
    if (last <= first) first = last = 0;
    if (first > 0 || last < width) found.full = false;
  }
  return found;
}

std::vector<Rect> ArtRows::Reach(const RenderItem& item, const std::vector<RenderVertex>& vertices,
                                 const Rect& bounds) {
  // A copy writes clear texels too, and added light is not worth telling apart.
  if (!item.texture || item.blend != BlendMode::Alpha || bounds.width <= 0 || bounds.height <= 0) return {};
  const auto quad = QuadCorners(item, vertices);
  if (!quad) return {};
  const std::optional<Rect> box = UprightBox(*quad);
  if (!box) return {};
  const Texture& texture = *item.texture;
  const Bands* seen = scans_.Get(texture, Scan);
  if (!seen || seen->full) return {};
  const float perTexelX = box->width / texture.width(), perTexelY = box->height / texture.height();
  std::vector<Rect> reach;
  const auto add = [&](float y0, float y1, int first, int last) {
    const float left = std::max(std::floor(box->x + first * perTexelX - kMargin), bounds.x);
    const float right = std::min(std::ceil(box->x + last * perTexelX + kMargin), bounds.xMax());
    const float top = std::max(std::floor(y0 - kMargin), bounds.y);
    const float bottom = std::min(std::ceil(y1 + kMargin), bounds.yMax());
    if (right > left && bottom > top) reach.push_back({left, top, right - left, bottom - top});
  };
  // Bands joined until tall enough on the output; a clear band ends a box.
  float from = 0;
  int first = 0, last = 0;
  bool open = false;
  const int bands = static_cast<int>(seen->columns.size());
  for (int b = 0; b < bands; ++b) {
    const auto [bandFirst, bandLast] = seen->columns[static_cast<std::size_t>(b)];
    const float y0 = box->y + static_cast<float>(b * kRows) * perTexelY;
    // The last band may be short: with 20 rows, band 2 ends at row 20, not 24.
    const float y1 = box->y + static_cast<float>(std::min((b + 1) * kRows, texture.height())) * perTexelY;
    // The open box ends at the top of the clear band, leaving the gap out of the reach.
    if (bandLast <= bandFirst) {
      if (open) add(from, y0, first, last);
      open = false;
      continue;
    }
    if (!open) from = y0, first = bandFirst, last = bandLast, open = true;
    first = std::min(first, bandFirst), last = std::max(last, bandLast);
    // At scale 1 a band is 8 pixels tall, so two are joined; at half scale, four. The box takes
    // the widest columns of its bands.
    if (y1 - from >= kMinBoxHeight) {
      add(from, y1, first, last);
      open = false;
    }
  }
  if (open) add(from, box->yMax(), first, last);
  return reach;
}

}  // namespace engine
