#include "engine/render/OpaqueCover.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/render/QuadShape.hpp"

namespace engine {
namespace {

// Past an output edge counts as reaching it: pixels there are not drawn anyway.
bool Reaches(float quadEdge, float areaEdge, float outputEdge, bool low) {
  if (low) return quadEdge <= outputEdge || quadEdge + 1 <= areaEdge;
  return quadEdge >= outputEdge || quadEdge - 1 >= areaEdge;
}

// Texels looked at together when finding an opaque middle: the box found is
// a whole number of blocks, and a block is opaque when all its texels are.
constexpr int kBlock = 8;

// The whole pixels that art drawn turned (or mirrored) on the parallelogram
// with texture corner (0,0) at `origin`, (1,0) at origin + u and (0,1) at
// origin + v shows only from the texels [left, right) x [top, bottom) of
// its `width` x `height`. Every point of the box found maps back at least
// two texels inside them, as far as a bilinear sample reaches round where a
// pixel lands; a pixel is kept off each side for the rounding of the
// transform. The box is centred on the texels' middle, shaped as they would
// be drawn unturned and shrunk until its corners, and so all of it (both
// shapes are convex), map inside.
std::optional<Rect> InsideTurned(int left, int top, int right, int bottom, int width, int height, Vector2 origin,
                                 Vector2 u, Vector2 v) {
  constexpr double kTexelMargin = 2, kPixelMargin = 1;
  // screen = origin + A (s, t), A's columns u / width and v / height.
  const double a = u.x / static_cast<double>(width), b = v.x / static_cast<double>(height);
  const double c = u.y / static_cast<double>(width), d = v.y / static_cast<double>(height);
  const double det = a * d - b * c;
  if (!(std::abs(det) > 1e-9)) return std::nullopt;
  const double i00 = d / det, i01 = -b / det, i10 = -c / det, i11 = a / det;  // A's inverse
  const double halfS = (right - left) / 2.0 - kTexelMargin, halfT = (bottom - top) / 2.0 - kTexelMargin;
  if (!(halfS > 0 && halfT > 0)) return std::nullopt;
  const double midS = (left + right) / 2.0, midT = (top + bottom) / 2.0;
  const double centreX = origin.x + a * midS + b * midT, centreY = origin.y + c * midS + d * midT;
  const double wide = halfS * std::hypot(a, c), tall = halfT * std::hypot(b, d);
  // A corner (±wide k, ±tall k) maps back to (midS, midT) plus at most these times k.
  const double reachS = std::abs(i00) * wide + std::abs(i01) * tall, reachT = std::abs(i10) * wide + std::abs(i11) * tall;
  const double k = std::min(halfS / reachS, halfT / reachT);
  const double x0 = std::ceil(centreX - k * wide + kPixelMargin), x1 = std::floor(centreX + k * wide - kPixelMargin);
  const double y0 = std::ceil(centreY - k * tall + kPixelMargin), y1 = std::floor(centreY + k * tall - kPixelMargin);
  if (!(x1 > x0 && y1 > y0)) return std::nullopt;
  return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

}  // namespace

std::optional<OpaqueCover::TexelBox> OpaqueCover::ScanMiddle(const Texture& texture) {
  const int width = texture.width(), height = texture.height();
  const std::vector<std::uint32_t>& texels = texture.pixels();
  if (width <= 0 || height <= 0 || texels.size() < static_cast<std::size_t>(width) * height) return std::nullopt;
  const int columns = (width + kBlock - 1) / kBlock, rows = (height + kBlock - 1) / kBlock;
  std::vector<std::uint8_t> opaque(static_cast<std::size_t>(columns) * rows, 1);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = texels.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* blocks = opaque.data() + static_cast<std::size_t>(y / kBlock) * columns;
    // A block's texels ANDed together keep full alpha only if each has it
    // (alpha is the top byte in either format); a loop the compiler unrolls.
    const int whole = width / kBlock;
    for (int b = 0; b < whole; ++b) {
      const std::uint32_t* t = row + b * kBlock;
      std::uint32_t all = ~0u;
      for (int k = 0; k < kBlock; ++k) all &= t[k];
      blocks[b] &= static_cast<std::uint8_t>((all >> 24) == 0xFF);
    }
    if (whole < columns) {
      std::uint32_t all = ~0u;
      for (int x = whole * kBlock; x < width; ++x) all &= row[x];
      blocks[whole] &= static_cast<std::uint8_t>((all >> 24) == 0xFF);
    }
  }
  // The largest box of opaque blocks: row by row, each column's height of
  // opaque blocks ending there, and the widest box each height allows.
  std::vector<int> heights(columns, 0);
  std::vector<std::pair<int, int>> rising;  // (first column, height)
  long best = 0;
  TexelBox found;
  for (int by = 0; by < rows; ++by) {
    const std::uint8_t* blocks = opaque.data() + static_cast<std::size_t>(by) * columns;
    for (int bx = 0; bx < columns; ++bx) heights[bx] = blocks[bx] ? heights[bx] + 1 : 0;
    rising.clear();
    for (int bx = 0; bx <= columns; ++bx) {
      const int h = bx < columns ? heights[bx] : 0;
      int start = bx;
      while (!rising.empty() && rising.back().second >= h) {
        const auto [from, tall] = rising.back();
        rising.pop_back();
        if (const long area = static_cast<long>(tall) * (bx - from); area > best)
          best = area, found = {from, by + 1 - tall, bx, by + 1};
        start = from;
      }
      if (h > 0) rising.emplace_back(start, h);
    }
  }
  if (best == 0) return std::nullopt;
  return TexelBox{found.left * kBlock, found.top * kBlock, std::min(found.right * kBlock, width),
                  std::min(found.bottom * kBlock, height)};
}

std::optional<Rect> OpaqueCover::OpaqueMiddle(const RenderItem& item, const std::vector<RenderVertex>& vertices,
                                              const std::optional<Rect>& clip, const Rect& output) {
  if (item.blend == BlendMode::Additive || !item.texture) return std::nullopt;
  const auto quad = QuadCorners(item, vertices);
  if (!quad) return std::nullopt;
  const std::array<const RenderVertex*, 4>& corners = *quad;
  // One colour at full alpha, and each texture corner of the art once: a
  // quad showing part of the art is not known by its middle.
  std::array<const RenderVertex*, 4> byUv{};  // (0,0) (1,0) (0,1) (1,1)
  float x0 = corners[0]->position.x, y0 = corners[0]->position.y, x1 = x0, y1 = y0;
  for (const RenderVertex* c : corners) {
    if (!(c->color == corners[0]->color) || c->color.a < 1) return std::nullopt;
    if ((c->uv.x != 0 && c->uv.x != 1) || (c->uv.y != 0 && c->uv.y != 1)) return std::nullopt;
    const RenderVertex*& slot = byUv[static_cast<int>(c->uv.x) + 2 * static_cast<int>(c->uv.y)];
    if (slot) return std::nullopt;
    slot = c;
    x0 = std::min(x0, c->position.x), x1 = std::max(x1, c->position.x);
    y0 = std::min(y0, c->position.y), y1 = std::max(y1, c->position.y);
  }
  const Vector2 origin = byUv[0]->position, u = byUv[1]->position - origin, v = byUv[2]->position - origin;
  // Upright and unmirrored: texture corner (0,0) top left, (1,1) bottom right.
  const bool upright = UprightBox(corners).has_value();
  // Anything else is drawn through one affine map only on a parallelogram.
  const Vector2 far = byUv[3]->position - origin - u - v;
  if (!upright && !(std::abs(far.x) <= 0.5f && std::abs(far.y) <= 0.5f)) return std::nullopt;
  // Too small on screen to hold a middle worth drawing around: not scanned.
  if (x1 - x0 < kMinMiddle || y1 - y0 < kMinMiddle) return std::nullopt;
  const Texture& texture = *item.texture;
  const std::optional<TexelBox>* scanned = middles_.Get(texture, ScanMiddle);
  if (!scanned || !*scanned) return std::nullopt;
  const TexelBox* middle = &**scanned;
  Rect box;
  if (upright) {
    const float perTexelX = (x1 - x0) / texture.width(), perTexelY = (y1 - y0) / texture.height();
    // Filtering reads a texel either side of where a pixel lands, and a draw
    // snaps to whole pixels: a pixel that far inside the middle reads it alone.
    const float marginX = perTexelX + 2, marginY = perTexelY + 2;
    const float left = std::ceil(x0 + middle->left * perTexelX + marginX);
    const float top = std::ceil(y0 + middle->top * perTexelY + marginY);
    const float right = std::floor(x0 + middle->right * perTexelX - marginX);
    const float bottom = std::floor(y0 + middle->bottom * perTexelY - marginY);
    box = {left, top, right - left, bottom - top};
  } else {
    // A leaning ball's body still hides most of what lies under it.
    const auto inside = InsideTurned(middle->left, middle->top, middle->right, middle->bottom, texture.width(),
                                     texture.height(), origin, u, v);
    if (!inside) return std::nullopt;
    box = *inside;
  }
  const auto within = [](const Rect& a, const Rect& b) {
    const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const float r = std::min(a.xMax(), b.xMax()), d = std::min(a.yMax(), b.yMax());
    return Rect{l, t, std::max(r - l, 0.0f), std::max(d - t, 0.0f)};
  };
  if (clip) {
    const float cl = std::ceil(clip->x), ct = std::ceil(clip->y);
    box = within(box, {cl, ct, std::floor(clip->xMax()) - cl, std::floor(clip->yMax()) - ct});
  }
  box = within(box, output);
  if (box.width < kMinMiddle || box.height < kMinMiddle) return std::nullopt;
  return box;
}

bool OpaqueCover::Opaque(const Texture& texture) {
  const auto [known, fresh] = opacity_.try_emplace(texture.id());
  Opacity& seen = known->second;
  seen.lastAsked = frame_;
  if (!fresh && seen.version == texture.version()) return seen.opaque;
  seen.version = texture.version();
  // Alpha is the top byte of each texel in either pixel format.
  const std::vector<std::uint32_t>& texels = texture.pixels();
  seen.opaque = !texels.empty() && std::all_of(texels.begin(), texels.end(), [](std::uint32_t texel) {
    return (texel >> 24) == 0xFF;
  });
  return seen.opaque;
}

bool OpaqueCover::Covers(const RenderItem& item, const std::vector<RenderVertex>& vertices,
                         const std::optional<Rect>& clip, const Rect& area, const Rect& output) {
  if (item.blend == BlendMode::Additive) return false;
  const auto quad = QuadCorners(item, vertices);
  if (!quad) return false;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const RenderVertex& v : vertices) {
    if (v.color.a < 1) return false;
    if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // Unturned: four corners on the box, each next to the one before, so that
  // the fan 0 1 2, 0 2 3 tiles it.
  Vector2 corners[4];
  for (int k = 0; k < 4; ++k) corners[k] = (*quad)[k]->position;
  constexpr float kNear = 0.01f;
  int side[4][2];  // per corner: on the right?, on the bottom?
  for (int k = 0; k < 4; ++k) {
    const bool left = std::abs(corners[k].x - x0) < kNear, right = std::abs(corners[k].x - x1) < kNear;
    const bool top = std::abs(corners[k].y - y0) < kNear, bottom = std::abs(corners[k].y - y1) < kNear;
    if (left == right || top == bottom) return false;
    side[k][0] = right, side[k][1] = bottom;
  }
  for (int k = 0; k < 4; ++k) {
    const int* a = side[k];
    const int* b = side[(k + 1) % 4];
    if ((a[0] != b[0]) + (a[1] != b[1]) != 1) return false;
  }
  if (side[0][0] == side[2][0] || side[0][1] == side[2][1]) return false;  // all four corners, not two twice
  if (!(Reaches(x0, area.x, output.x, true) && Reaches(y0, area.y, output.y, true) &&
        Reaches(x1, area.xMax(), output.xMax(), false) && Reaches(y1, area.yMax(), output.yMax(), false)))
    return false;
  if (clip && !(clip->x <= area.x && clip->y <= area.y && clip->xMax() >= area.xMax() && clip->yMax() >= area.yMax()))
    return false;
  return !item.texture || Opaque(*item.texture);
}

void OpaqueCover::EndFrame() {
  ++frame_;
  std::erase_if(opacity_, [this](const auto& entry) { return frame_ - entry.second.lastAsked > kKeepFrames; });
  middles_.EndFrame();
}

}  // namespace engine
