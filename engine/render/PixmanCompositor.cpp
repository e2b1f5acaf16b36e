#include "engine/render/PixmanCompositor.hpp"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Texture.hpp"
#include "engine/render/TurnedBlend.hpp"

namespace engine {
namespace {

// The quad's corner at texture corner (u, v), from either of the two ways
// quads arrive: four corners with indices 0 1 2 0 2 3, or the canvas's two
// plain triangles.
std::optional<std::array<const RenderVertex*, 4>> Corners(const std::vector<RenderVertex>& v,
                                                          const std::vector<int>& indices) {
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  std::array<const RenderVertex*, 4> corners{};
  if (v.size() == 4 && indices == kQuad) {
    corners = {&v[0], &v[1], &v[2], &v[3]};
  } else if (v.size() == 6 && indices.empty()) {
    corners = {&v[0], &v[1], &v[2], &v[5]};
  } else {
    return std::nullopt;
  }
  std::array<const RenderVertex*, 4> byUv{};  // (0,0) (1,0) (0,1) (1,1)
  for (const RenderVertex* c : corners) {
    if ((c->uv.x != 0 && c->uv.x != 1) || (c->uv.y != 0 && c->uv.y != 1)) return std::nullopt;
    const RenderVertex*& slot = byUv[static_cast<int>(c->uv.x) + 2 * static_cast<int>(c->uv.y)];
    if (slot) return std::nullopt;
    slot = c;
  }
  return byUv;
}

// How far, in pixels, a scaled copy's side may be from the side wanted and
// still be drawn: a pixel, or one part in kKeptShare of a larger side, up to
// two. A swell then makes about as many copies on a dense screen as on a
// coarse one, each the same share of the art's size off, instead of one for
// every pixel it grows: on a screen twice as wide, twice as many copies of
// four times the pixels. Centred, a copy within two is a pixel off at most
// at each side, which every margin round a drawn item allows for.
float KeptWithin(float side) { return std::clamp(side / PixmanCompositor::kKeptShare, 1.0f, 2.0f); }

// 16-bit channels as pixman's solid colours take them.
std::uint16_t Channel(float v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535)); }

}  // namespace

PixmanCompositor::~PixmanCompositor() {
  for (auto& [id, held] : held_) pixman_image_unref(held.image);
  for (auto& [id, held] : scaled_) pixman_image_unref(held.image);
}

pixman_image_t* PixmanCompositor::ScaledSource(const Texture& texture, int width, int height) {
  Held& held = scaled_[texture.id()];
  held.lastUsedFrame = frame_;
  if (held.image && held.version == texture.version() && held.width == width && held.height == height)
    return held.image;
  if (held.image) pixman_image_unref(held.image);
  held.image = nullptr;
  held.opaque.reset();
  held.tiles.reset();
  if (held.version != texture.version()) held.artTiles.reset();
  const bool sourceHeld = held_.contains(texture.id());
  pixman_image_t* source = Source(texture);
  // Every texel is written below; the buffer keeps its memory across the
  // small changes of size a swell makes.
  const std::size_t texels = static_cast<std::size_t>(width) * height;
  if (held.premultiplied.capacity() < texels) held.premultiplied.reserve(texels + texels / 16);
  held.premultiplied.resize(texels);
  pixman_image_t* image =
      source ? pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, held.premultiplied.data(), width * 4) : nullptr;
  if (!image) {
    scaled_.erase(texture.id());
    return nullptr;
  }
  // A swell makes a copy at each size it passes through, more of them the
  // larger the screen: only the tiles the art reaches are scaled and then
  // scanned for the upright draws, the rest are clear. A pure scale samples
  // each pixel at the same place whether drawn in one pass or by boxes.
  if (!held.artTiles) held.artTiles.emplace(pixman_image_get_data(source), texture.width(), texture.height());
  const ClearTiles reached = held.artTiles->Scaled(width, height);
  for (const ClearTiles::Box& box : reached.Clear({0, 0, width, height}))
    for (int y = box.top; y < box.bottom; ++y) {
      std::uint32_t* row = held.premultiplied.data() + static_cast<std::size_t>(y) * width;
      std::fill(row + box.left, row + box.right, 0u);
    }
  pixman_transform scale;
  pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(texture.width()) / width),
                              pixman_double_to_fixed(static_cast<double>(texture.height()) / height));
  pixman_image_set_transform(source, &scale);
  // Edges sample their own texels, as a stretch does; turned draws fade them out instead.
  pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
  for (const ClearTiles::Box& box : reached.Drawn({0, 0, width, height}))
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, image, box.left, box.top, 0, 0, box.left, box.top,
                             box.right - box.left, box.bottom - box.top);
  pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
  pixman_image_set_transform(source, nullptr);
  held.tiles.emplace(held.premultiplied.data(), width, height, reached);
  ++scalings_;
  // A premultiplied copy of straight art made only for this scaling is not
  // kept: upright draws use the scaled copy from now on. One that turned
  // draws use stays while they do (EndFrame).
  if (!sourceHeld && !texture.premultiplied()) Forget(held_, texture.id());
  held.image = image;
  held.version = texture.version();
  held.width = width;
  held.height = height;
  return image;
}

pixman_image_t* PixmanCompositor::Source(const Texture& texture) {
  Held& held = held_[texture.id()];
  held.lastUsedFrame = frame_;
  if (held.image && held.version == texture.version()) return held.image;
  if (held.image) pixman_image_unref(held.image);
  held.image = nullptr;
  held.opaque.reset();
  held.tiles.reset();
  std::uint32_t* bits = nullptr;
  if (texture.premultiplied()) {
    // pixman never writes a source, so the texture's own pixels serve as they are.
    std::vector<std::uint32_t>().swap(held.premultiplied);
    bits = const_cast<std::uint32_t*>(texture.pixels().data());
  } else {
    held.premultiplied.resize(texture.pixels().size());
    std::transform(texture.pixels().begin(), texture.pixels().end(), held.premultiplied.begin(),
                   Texture::PremultiplyRgba);
    bits = held.premultiplied.data();
  }
  held.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, texture.width(), texture.height(), bits, texture.width() * 4);
  held.version = texture.version();
  if (!held.image) {
    held_.erase(texture.id());
    return nullptr;
  }
  pixman_image_set_filter(held.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(held.image, PIXMAN_REPEAT_NONE);
  return held.image;
}

bool PixmanCompositor::Opaque(const Texture& texture) {
  // Kept with whichever copy the texture has here; a scaled copy of opaque art is opaque.
  Held* known = nullptr;
  for (auto* images : {&held_, &scaled_}) {
    const auto found = images->find(texture.id());
    if (found == images->end() || found->second.version != texture.version()) continue;
    if (found->second.opaque) return *found->second.opaque;
    known = &found->second;
  }
  // Alpha is the top byte in either format.
  const std::vector<std::uint32_t>& texels = texture.pixels();
  const bool opaque =
      std::all_of(texels.begin(), texels.end(), [](std::uint32_t texel) { return (texel >> 24) == 0xFF; });
  if (known) known->opaque = opaque;
  return opaque;
}

std::optional<PixmanCompositor::Quad> PixmanCompositor::QuadOf(const std::vector<RenderVertex>& vertices,
                                                                const std::vector<int>& indices) {
  const auto corners = Corners(vertices, indices);
  if (!corners) return std::nullopt;
  Quad quad;
  quad.tint = (*corners)[0]->color;
  quad.min = quad.max = (*corners)[0]->position;
  for (const RenderVertex* c : *corners) {
    if (!(c->color == quad.tint)) return std::nullopt;
    quad.min.x = std::min(quad.min.x, c->position.x), quad.min.y = std::min(quad.min.y, c->position.y);
    quad.max.x = std::max(quad.max.x, c->position.x), quad.max.y = std::max(quad.max.y, c->position.y);
  }
  quad.origin = (*corners)[0]->position;
  quad.u = (*corners)[1]->position - quad.origin, quad.v = (*corners)[2]->position - quad.origin;
  const Vector2 far = (*corners)[3]->position - quad.origin - quad.u - quad.v;
  quad.parallelogram = std::abs(far.x) <= 0.5f && std::abs(far.y) <= 0.5f;
  quad.upright = quad.u.y == 0 && quad.v.x == 0 && quad.u.x > 0 && quad.v.y > 0;
  return quad;
}

PixmanCompositor::PixelBox PixmanCompositor::Around(const Quad& quad, const std::optional<Rect>& clip,
                                                    PixelSize targetSize) {
  return Within({static_cast<int>(std::floor(quad.min.x)) - 1, static_cast<int>(std::floor(quad.min.y)) - 1,
                 static_cast<int>(std::ceil(quad.max.x)) + 1, static_cast<int>(std::ceil(quad.max.y)) + 1},
                clip, targetSize);
}

PixmanCompositor::PixelBox PixmanCompositor::Within(PixelBox box, const std::optional<Rect>& clip, PixelSize targetSize) {
  if (clip) {
    box.left = std::max(box.left, static_cast<int>(std::floor(clip->x)));
    box.top = std::max(box.top, static_cast<int>(std::floor(clip->y)));
    box.right = std::min(box.right, static_cast<int>(std::ceil(clip->xMax())));
    box.bottom = std::min(box.bottom, static_cast<int>(std::ceil(clip->yMax())));
  }
  box.left = std::max(box.left, 0), box.top = std::max(box.top, 0);
  box.right = std::min(box.right, targetSize.width), box.bottom = std::min(box.bottom, targetSize.height);
  return box;
}

PixmanCompositor::Upright PixmanCompositor::PlaceUpright(const Texture& texture, const Quad& quad) const {
  const int wantedWidth = static_cast<int>(std::lround(quad.u.x)), wantedHeight = static_cast<int>(std::lround(quad.v.y));
  Upright placed{wantedWidth, wantedHeight, 0, 0};
  // A size that wavers by a fraction (a slow swell, a float) keeps the
  // copy already made instead of scaling again every frame.
  if (const auto kept = scaled_.find(texture.id()); kept != scaled_.end() && kept->second.version == texture.version() &&
                                                    std::abs(kept->second.width - quad.u.x) < KeptWithin(quad.u.x) &&
                                                    std::abs(kept->second.height - quad.v.y) < KeptWithin(quad.v.y)) {
    placed.width = kept->second.width;
    placed.height = kept->second.height;
  }
  // A copy a little off the size wanted is centred where that size would be.
  placed.left = static_cast<int>(std::round(quad.origin.x)) + (wantedWidth - placed.width) / 2;
  placed.top = static_cast<int>(std::round(quad.origin.y)) + (wantedHeight - placed.height) / 2;
  return placed;
}

std::optional<PixelPlacement> PixmanCompositor::Placement(const Texture& texture, const std::vector<RenderVertex>& vertices,
                                                          const std::vector<int>& indices, BlendMode blend,
                                                          const std::optional<Rect>& clip, PixelSize targetSize) const {
  if (texture.width() <= 0 || texture.height() <= 0 || blend == BlendMode::Opaque) return std::nullopt;
  const std::optional<Quad> quad = QuadOf(vertices, indices);
  if (!quad || !quad->parallelogram || !quad->upright || !(quad->tint.a > 0)) return std::nullopt;
  PixelBox box = Around(*quad, clip, targetSize);
  const Upright placed = PlaceUpright(texture, *quad);
  box.left = std::max(box.left, placed.left), box.top = std::max(box.top, placed.top);
  box.right = std::min(box.right, placed.left + placed.width);
  box.bottom = std::min(box.bottom, placed.top + placed.height);
  PixelPlacement placement{placed.width, placed.height, placed.left, placed.top, quad->tint, {}};
  if (placed.width > 0 && placed.height > 0 && box.right > box.left && box.bottom > box.top)
    placement.pixels = Rect(static_cast<float>(box.left), static_cast<float>(box.top),
                            static_cast<float>(box.right - box.left), static_cast<float>(box.bottom - box.top));
  return placement;
}

bool PixmanCompositor::Draw(const Texture& texture, const std::vector<RenderVertex>& vertices,
                            const std::vector<int>& indices, BlendMode blend, const std::optional<Rect>& clip,
                            const PixelTarget& target) {
  if (!target.pixels || texture.width() <= 0 || texture.height() <= 0) return false;
  const std::optional<Quad> quad = QuadOf(vertices, indices);
  if (!quad) return false;
  const Color tint = quad->tint;
  const bool white = tint.r >= 1 && tint.g >= 1 && tint.b >= 1;
  if (blend == BlendMode::Opaque && !(white && tint.a >= 1)) return false;
  if (!(tint.a > 0) && blend != BlendMode::Opaque) return true;  // nothing of it shows
  if (!quad->parallelogram) return false;
  const Vector2 origin = quad->origin, u = quad->u, v = quad->v;
  // Unturned and unmirrored: at its own size a 1:1 copy, at another scaled
  // once to whole pixels, as it is drawn while its size holds.
  const bool upright = quad->upright;
  // An opaque blend writes whole pixels; only a plain copy of opaque art does the same here.
  if (blend == BlendMode::Opaque && !(upright && Opaque(texture))) return false;

  // Texel (s, t) lands at origin + s/W * u + t/H * v; pixman wants the way back.
  const double w = texture.width(), h = texture.height();
  pixman_f_transform forward;
  pixman_f_transform_init_identity(&forward);
  forward.m[0][0] = u.x / w, forward.m[0][1] = v.x / h, forward.m[0][2] = origin.x;
  forward.m[1][0] = u.y / w, forward.m[1][1] = v.y / h, forward.m[1][2] = origin.y;
  pixman_f_transform back;
  if (!pixman_f_transform_invert(&back, &forward)) return false;
  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &back)) return false;

  const PixelBox around = Around(*quad, clip, {target.width, target.height});
  int left = around.left, top = around.top, right = around.right, bottom = around.bottom;
  if (right <= left || bottom <= top) return true;  // nothing of it shows

  int width = 0, height = 0;
  // Where the source sits against the target: a plain offset, not a
  // transform, which would take pixman off its fast 1:1 copy.
  int sourceX = 0, sourceY = 0;
  if (upright) {
    const Upright placed = PlaceUpright(texture, *quad);
    width = placed.width, height = placed.height;
    sourceX = -placed.left, sourceY = -placed.top;
    left = std::max(left, placed.left), top = std::max(top, placed.top);
    right = std::min(right, placed.left + width);
    bottom = std::min(bottom, placed.top + height);
    if (width <= 0 || height <= 0 || right <= left || bottom <= top) return true;
  }
  const bool ownSize = upright && width == texture.width() && height == texture.height();
  pixman_image_t* source = upright && !ownSize ? ScaledSource(texture, width, height) : Source(texture);
  if (!source) return false;
  if (ownSize) {
    // Drawn at its own size again: a scaled copy left from another size is not needed.
    Forget(scaled_, texture.id());
  }
  if (!upright && blend == BlendMode::Alpha && white) {
    // pixman's turned "over" goes through its generic fetchers; this is the same blend in one tight pass.
    FixedAffine back;
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) back.m[row][column] = fixed.matrix[row][column];
    const auto alpha = static_cast<std::uint8_t>(Channel(tint.a) >> 8);
    BlendTurned({pixman_image_get_data(source), texture.width(), texture.height()}, back, alpha, target, left, top,
                right, bottom);
    return true;
  }
  // Opaque art at full alpha covers what is under it: a plain copy, not a blend.
  const bool covers = upright && tint.a >= 1 && white && Opaque(texture);
  if (!upright) return Composite(source, &fixed, 0, 0, tint, blend, covers, target, {{left, top, right, bottom}});
  // Upright, only the runs of the art's tiles that hold something: every
  // operation drawn here leaves the target as it was under a clear texel.
  Held& held = ownSize ? held_[texture.id()] : scaled_[texture.id()];
  if (!held.tiles)
    held.tiles.emplace(pixman_image_get_data(source), pixman_image_get_width(source), pixman_image_get_height(source));
  std::vector<PixelBox> boxes;
  for (const ClearTiles::Box& part :
       held.tiles->Drawn({left + sourceX, top + sourceY, right + sourceX, bottom + sourceY}))
    boxes.push_back({part.left - sourceX, part.top - sourceY, part.right - sourceX, part.bottom - sourceY});
  return Composite(source, nullptr, sourceX, sourceY, tint, blend, covers, target, boxes);
}

bool PixmanCompositor::DrawPieces(const Texture& texture, const std::vector<RenderVertex>& vertices,
                                  const std::vector<int>& indices, BlendMode blend, const std::optional<Rect>& clip,
                                  const PixelTarget& target) {
  if (blend == BlendMode::Opaque || !target.pixels || !indices.empty() || vertices.size() < 12 ||
      vertices.size() % 6 != 0)
    return false;
  const Color tint = vertices[0].color;
  const double w = texture.width(), h = texture.height();
  struct Piece {
    pixman_transform back;
    PixelBox box;
  };
  std::vector<Piece> pieces;
  pieces.reserve(vertices.size() / 6);
  for (std::size_t i = 0; i < vertices.size(); i += 6) {
    const RenderVertex* v = &vertices[i];
    for (int k = 0; k < 6; ++k)
      if (!(v[k].color == tint)) return false;
    // Two triangles over one rectangle: the second starts at the first's first corner and goes on from its last.
    if (!(v[3].position == v[0].position && v[3].uv == v[0].uv && v[4].position == v[2].position &&
          v[4].uv == v[2].uv))
      return false;
    const RenderVertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const RenderVertex* c : corners) {
      x0 = std::min(x0, c->position.x), x1 = std::max(x1, c->position.x);
      y0 = std::min(y0, c->position.y), y1 = std::max(y1, c->position.y);
    }
    // Upright, and each texture coordinate following one screen axis only.
    float u0 = -1, u1 = -1, v0 = -1, v1 = -1;
    for (const RenderVertex* c : corners) {
      const bool left = c->position.x == x0, right = c->position.x == x1;
      const bool top = c->position.y == y0, bottom = c->position.y == y1;
      if (left == right && x1 > x0) return false;
      if (top == bottom && y1 > y0) return false;
      float& u = left ? u0 : u1;
      float& t = top ? v0 : v1;
      if ((u >= 0 && u != c->uv.x) || (t >= 0 && t != c->uv.y)) return false;
      u = c->uv.x, t = c->uv.y;
    }
    // A piece covers the pixels whose centres it holds, so neighbours tile without gap or overlap.
    PixelBox box{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                 static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
    box = Within(box, clip, {target.width, target.height});
    if (box.right <= box.left || box.bottom <= box.top) continue;
    // Screen x to texel x (and y likewise), as pixman wants it: from the target back to the art.
    const double sx = (u1 - u0) * w / (x1 - x0), sy = (v1 - v0) * h / (y1 - y0);
    pixman_f_transform back;
    pixman_f_transform_init_identity(&back);
    back.m[0][0] = sx, back.m[0][2] = u0 * w - sx * x0;
    back.m[1][1] = sy, back.m[1][2] = v0 * h - sy * y0;
    Piece piece{{}, box};
    if (!pixman_transform_from_pixman_f_transform(&piece.back, &back)) return false;
    pieces.push_back(piece);
  }
  if (!(tint.a > 0)) return true;  // nothing of it shows
  pixman_image_t* source = Source(texture);
  if (!source) return false;
  // Edges sample their own texels, as a stretch does.
  pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
  bool drawn = true;
  for (const Piece& piece : pieces)
    drawn = Composite(source, &piece.back, 0, 0, tint, blend, false, target, {piece.box}) && drawn;
  pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
  return drawn;
}

bool PixmanCompositor::Composite(pixman_image_t* source, const pixman_transform* back, int sourceX, int sourceY,
                                 const Color& tint, BlendMode blend, bool covers, const PixelTarget& target,
                                 const std::vector<PixelBox>& boxes) {
  if (boxes.empty()) return true;
  pixman_image_t* destination =
      pixman_image_create_bits(target.keepsAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, target.width, target.height,
                               target.pixels, target.stride);
  if (!destination) return false;
  // Transformed, source and destination share coordinates and the transform does the placing.
  if (back) pixman_image_set_transform(source, back);
  const bool white = tint.r >= 1 && tint.g >= 1 && tint.b >= 1;
  // The tint as a mask: alpha alone when white, else each channel times its
  // own factor (component alpha), which is how a tint multiplies the colour.
  pixman_image_t* alphaMask = nullptr;
  pixman_image_t* tintMask = nullptr;
  if (tint.a < 1) {
    const pixman_color_t alpha{0, 0, 0, Channel(tint.a)};
    alphaMask = pixman_image_create_solid_fill(&alpha);
  }
  if (!white) {
    const pixman_color_t colour{Channel(tint.r * tint.a), Channel(tint.g * tint.a), Channel(tint.b * tint.a),
                                Channel(tint.a)};
    tintMask = pixman_image_create_solid_fill(&colour);
    pixman_image_set_component_alpha(tintMask, 1);
  }
  for (const PixelBox& box : boxes) {
    const int sx = box.left + sourceX, sy = box.top + sourceY, cw = box.right - box.left, ch = box.bottom - box.top;
    if (blend == BlendMode::Additive) {
      pixman_image_composite32(PIXMAN_OP_ADD, source, tintMask ? tintMask : alphaMask, destination, sx, sy, 0, 0,
                               box.left, box.top, cw, ch);
    } else if (tintMask) {
      // "Over" with a coloured tint: what shows through goes by the art's alpha
      // alone, then the tinted colour is added on top; one component-alpha
      // "over" would let each channel through by its own tint instead.
      pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, alphaMask, destination, sx, sy, 0, 0, box.left, box.top,
                               cw, ch);
      pixman_image_composite32(PIXMAN_OP_ADD, source, tintMask, destination, sx, sy, 0, 0, box.left, box.top, cw, ch);
    } else {
      pixman_image_composite32(covers && !alphaMask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source, alphaMask, destination,
                               sx, sy, 0, 0, box.left, box.top, cw, ch);
    }
  }
  if (back) pixman_image_set_transform(source, nullptr);
  if (alphaMask) pixman_image_unref(alphaMask);
  if (tintMask) pixman_image_unref(tintMask);
  pixman_image_unref(destination);
  return true;
}

void PixmanCompositor::Forget(std::unordered_map<std::uint64_t, Held>& images, std::uint64_t textureId) {
  if (auto found = images.find(textureId); found != images.end()) {
    pixman_image_unref(found->second.image);
    images.erase(found);
  }
}

void PixmanCompositor::Forget(std::uint64_t textureId) {
  Forget(held_, textureId);
  Forget(scaled_, textureId);
}

std::size_t PixmanCompositor::heldBytes() const {
  std::size_t bytes = 0;
  for (const auto* images : {&held_, &scaled_})
    for (const auto& [id, held] : *images) bytes += held.premultiplied.capacity() * sizeof(std::uint32_t);
  return bytes;
}

void PixmanCompositor::EndFrame(std::uint64_t keepFrames) {
  ++frame_;
  for (auto* images : {&held_, &scaled_}) {
    const std::uint64_t keep = images == &scaled_ ? std::min(keepFrames, kScaledKeepFrames) : keepFrames;
    for (auto it = images->begin(); it != images->end();) {
      if (frame_ - it->second.lastUsedFrame > keep) {
        pixman_image_unref(it->second.image);
        it = images->erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
