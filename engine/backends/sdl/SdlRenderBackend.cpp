#include "engine/backends/sdl/SdlRenderBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/base/Log.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// A stray number (a NaN from a zero scale, a tween gone wild) must not
// reach the rasteriser's float-to-int conversions.
bool AtSensiblePlaces(const std::vector<RenderVertex>& vertices) {
  constexpr float kFar = 1e6f;
  return std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) {
    return std::abs(v.position.x) < kFar && std::abs(v.position.y) < kFar;
  });
}

// Textures left undrawn this many frames give their GPU copy back.
constexpr std::uint64_t kUnusedFramesBeforeRelease = 300;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque:
      return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha:
    default:
      return SDL_BLENDMODE_BLEND;
  }
}

// A textured rectangle (possibly turned or mirrored) in one colour, drawn
// as TL, TR, BR, BL with indices 0 1 2 0 2 3 and the texture's full UVs, as
// sprites and text are: SDL's blitters draw it far faster than triangles.
struct QuadCopy {
  SDL_FRect dst;
  double degrees;
  SDL_RendererFlip flip;
};

// Plain-colour triangles as rows of rectangles: a software renderer fills
// rows at memory speed but walks a triangle's whole bounding box pixel by pixel.
void FillAsRows(SDL_Renderer* renderer, const std::vector<RenderVertex>& v, const std::vector<int>& indices,
                std::vector<SDL_FRect>& rows) {
  const std::size_t count = indices.empty() ? v.size() / 3 * 3 : indices.size() / 3 * 3;
  const auto at = [&](std::size_t k) -> const RenderVertex& { return v[indices.empty() ? k : indices[k]]; };
  std::size_t k = 0;
  while (k < count) {
    // Runs of triangles in one colour go out in one call.
    const Color c = at(k).color;
    rows.clear();
    for (; k < count && at(k).color == c && at(k + 1).color == c && at(k + 2).color == c; k += 3) {
      const Vector2 p[3] = {at(k).position, at(k + 1).position, at(k + 2).position};
      const float top = std::min({p[0].y, p[1].y, p[2].y}), bottom = std::max({p[0].y, p[1].y, p[2].y});
      // Pixel centres inside the triangle, row by row, as a rasteriser samples them.
      for (int y = static_cast<int>(std::ceil(top - 0.5f)); y + 0.5f < bottom; ++y) {
        const float cy = y + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (int e = 0; e < 3; ++e) {
          const Vector2 a = p[e], b = p[(e + 1) % 3];
          if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy)) {
            const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
        const float x0 = std::ceil(left - 0.5f), x1 = std::ceil(right - 0.5f);
        if (x1 > x0) rows.push_back({x0, static_cast<float>(y), x1 - x0, 1.0f});
      }
    }
    if (rows.empty()) {
      if (k < count && !(at(k).color == c && at(k + 1).color == c && at(k + 2).color == c)) {
        // A triangle with mixed colours: let SDL shade it.
        std::vector<SDL_Vertex> tri(3);
        for (int i = 0; i < 3; ++i) {
          const RenderVertex& s = at(k + i);
          tri[i].position = {s.position.x, s.position.y};
          tri[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
        }
        SDL_RenderGeometry(renderer, nullptr, tri.data(), 3, nullptr, 0);
        k += 3;
      }
      continue;
    }
    // Neighbouring triangles of one shape meet on each row: one rect per
    // row and shape instead of one per triangle (the cost is per rect).
    std::sort(rows.begin(), rows.end(), [](const SDL_FRect& a, const SDL_FRect& b) {
      return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    std::size_t merged = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      SDL_FRect& last = rows[merged];
      if (rows[i].y == last.y && rows[i].x <= last.x + last.w) {
        last.w = std::max(last.w, rows[i].x + rows[i].w - last.x);
      } else {
        rows[++merged] = rows[i];
      }
    }
    rows.resize(merged + 1);
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRectsF(renderer, rows.data(), static_cast<int>(rows.size()));
  }
}

// SDL's software triangles work in 28.4 fixed point with 32-bit areas, which
// overflow for triangles a screen wide: they then lose a half or read out of
// bounds. Splitting at the edge midpoints keeps every triangle small.
constexpr float kSoftwareTriangleSide = 512.0f;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + static_cast<int>(y) + 1) / 2); };
  SDL_Vertex m;
  m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
  m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
  m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
  return m;
}

void AppendSmallTriangles(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                          int depth = 0) {
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  if (depth >= 8 || (maxX - minX <= kSoftwareTriangleSide && maxY - minY <= kSoftwareTriangleSide)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AppendSmallTriangles(out, a, ab, ca, depth + 1);
  AppendSmallTriangles(out, ab, b, bc, depth + 1);
  AppendSmallTriangles(out, ca, bc, c, depth + 1);
  AppendSmallTriangles(out, ab, bc, ca, depth + 1);
}

bool SameCorner(const RenderVertex& a, const RenderVertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
         a.color == b.color;
}

// A whole texture on an unturned screen rectangle, in either winding, maybe
// mirrored: what a plain (possibly flipped) copy draws, far cheaper in
// software than triangles. Anything else is none.
std::optional<QuadCopy> AsQuadCopy(const std::vector<RenderVertex>& v, const std::vector<int>& indices) {
  static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
  std::array<const RenderVertex*, 4> corners{};
  if (v.size() == 4 && indices == kQuad) {
    corners = {&v[0], &v[1], &v[2], &v[3]};
  } else if (v.size() == 6 && indices.empty() && SameCorner(v[3], v[0]) && SameCorner(v[4], v[2])) {
    // The canvas sends its rectangles as two plain triangles (0 1 2, 0 2 3).
    corners = {&v[0], &v[1], &v[2], &v[5]};
  } else {
    return std::nullopt;
  }
  float left = corners[0]->position.x, right = left, top = corners[0]->position.y, bottom = top;
  for (const RenderVertex* c : corners) {
    if (!(c->color == corners[0]->color)) return std::nullopt;
    left = std::min(left, c->position.x);
    right = std::max(right, c->position.x);
    top = std::min(top, c->position.y);
    bottom = std::max(bottom, c->position.y);
  }
  if (right - left < 0.5f || bottom - top < 0.5f) return std::nullopt;
  constexpr float kSnap = 0.01f;
  const auto near = [](float a, float b) { return std::abs(a - b) <= kSnap; };
  // Each screen corner must be taken exactly once, each with a texture corner,
  // and the texture corners must sit as the screen's do (a mirror at most).
  const RenderVertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [bottom?][right?]
  for (const RenderVertex* c : corners) {
    const bool isLeft = near(c->position.x, left), isRight = near(c->position.x, right);
    const bool isTop = near(c->position.y, top), isBottom = near(c->position.y, bottom);
    if (isLeft == isRight || isTop == isBottom) return std::nullopt;
    if ((c->uv.x != 0 && c->uv.x != 1) || (c->uv.y != 0 && c->uv.y != 1)) return std::nullopt;
    const RenderVertex*& slot = at[isBottom ? 1 : 0][isRight ? 1 : 0];
    if (slot) return std::nullopt;
    slot = c;
  }
  const Vector2 topLeft = at[0][0]->uv;
  const bool mirrorX = topLeft.x == 1, mirrorY = topLeft.y == 1;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const Vector2 uv = at[row][column]->uv;
      if (uv.x != static_cast<float>(column != mirrorX) || uv.y != static_cast<float>(row != mirrorY))
        return std::nullopt;
    }
  }
  int flip = SDL_FLIP_NONE;
  if (mirrorX) flip |= SDL_FLIP_HORIZONTAL;
  if (mirrorY) flip |= SDL_FLIP_VERTICAL;
  // Whole pixels: an unturned copy at its own size needs no scaling.
  return QuadCopy{{std::round(left), std::round(top), std::round(right - left), std::round(bottom - top)}, 0.0,
                  static_cast<SDL_RendererFlip>(flip)};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : renderer_(renderer), softwareTarget_(softwareTarget) {
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, entry] : uploaded_) Release(entry);
}

void SdlRenderBackend::Release(Uploaded& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
}

PixelSize SdlRenderBackend::outputSize() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

void SdlRenderBackend::Clear(const Color& c) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const std::optional<Rect>& clip) {
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

namespace {

// SDL's textures take straight ARGB8888, what its blitters and most window
// surfaces use; premultiplied art is straightened once per upload.
std::vector<std::uint32_t> ToArgb(const Texture& texture) {
  std::vector<std::uint32_t> argb(texture.pixels().size());
  if (texture.premultiplied()) {
    std::transform(texture.pixels().begin(), texture.pixels().end(), argb.begin(), [](std::uint32_t texel) {
      const std::uint32_t rgba = Texture::StraightenArgb(texel);
      return (rgba & 0xFF00FF00u) | (rgba & 0xFFu) << 16 | (rgba >> 16 & 0xFFu);
    });
    return argb;
  }
  SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32, texture.pixels().data(),
                    texture.width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), texture.width() * 4);
  return argb;
}

}  // namespace

SdlRenderBackend::Uploaded* SdlRenderBackend::Upload(const Texture& texture) {
  Uploaded& entry = uploaded_[texture.id()];
  entry.lastUsedFrame = frame_;
  if (entry.texture && entry.version == texture.version()) return &entry;
  const std::vector<std::uint32_t> argb = ToArgb(texture);
  entry.opaque = std::all_of(argb.begin(), argb.end(), [](std::uint32_t texel) { return (texel >> 24) == 0xFF; });
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                      texture.height());
    if (!entry.texture) {
      if (!warned_) Log::Warning(std::string("[SdlRenderBackend] cannot make a texture: ") + SDL_GetError());
      warned_ = true;
      uploaded_.erase(texture.id());
      return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(entry.texture, nullptr, argb.data(), texture.width() * 4);
  entry.version = texture.version();
  return &entry;
}

void SdlRenderBackend::Watch(const Texture& texture) {
  if (watched_.contains(texture.id())) return;
  // A texture not held by a shared_ptr cannot be watched; idle frames let its copies go.
  if (std::weak_ptr<const Texture> owner = texture.weak_from_this(); !owner.expired())
    watched_.emplace(texture.id(), std::move(owner));
}

std::optional<PixelPlacement> SdlRenderBackend::Placement(const Texture& texture, const std::vector<RenderVertex>& vertices,
                                                          const std::vector<int>& indices, BlendMode blend,
                                                          const std::optional<Rect>& clip) const {
  if (!software_ || !AtSensiblePlaces(vertices)) return std::nullopt;
  const PixelTarget pixels = SoftwarePixels();
  if (!pixels.pixels) return std::nullopt;
  return pixman_.Placement(texture, vertices, indices, blend, clip, {pixels.width, pixels.height});
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices,
                                     const std::vector<int>& indices, BlendMode blend) {
  if (vertices.empty()) return;
  if (texture) Watch(*texture);
  if (!AtSensiblePlaces(vertices)) {
    if (!warnedFar_) Log::Warning("[SdlRenderBackend] skipping a shape with a corner at no sensible place");
    warnedFar_ = true;
    return;
  }
  if (texture && software_) {
    // Any textured quad, at its own size or scaled, turned or tinted, and a
    // nine-sliced panel, is composited by pixman from the texture's pixels:
    // a 1:1 copy goes through its SIMD "over", and no SDL copy is made.
    if (const PixelTarget pixels = SoftwarePixels(); pixels.pixels) {
      // What the renderer has queued must land first.
      SDL_RenderFlush(renderer_);
      if (pixman_.Draw(*texture, vertices, indices, blend, clip_, pixels) ||
          pixman_.DrawPieces(*texture, vertices, indices, blend, clip_, pixels))
        return;
    }
  }
  Uploaded* uploaded = texture ? Upload(*texture) : nullptr;
  SDL_Texture* sdlTexture = nullptr;
  SDL_BlendMode mode = ToSdl(blend);
  if (uploaded) {
    const auto copy = AsQuadCopy(vertices, indices);
    const RenderVertex& v = vertices[0];
    // A copy of opaque art at full alpha covers what is under it anyway.
    if (copy && mode == SDL_BLENDMODE_BLEND && v.color.a >= 1.0f && uploaded->opaque) mode = SDL_BLENDMODE_NONE;
    sdlTexture = uploaded->texture;
    if (copy && sdlTexture) {
      SDL_SetTextureBlendMode(sdlTexture, mode);
      SDL_SetTextureColorMod(sdlTexture, ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b));
      SDL_SetTextureAlphaMod(sdlTexture, ToByte(v.color.a));
      SDL_RenderCopyExF(renderer_, sdlTexture, nullptr, &copy->dst, copy->degrees, nullptr, copy->flip);
      SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
      SDL_SetTextureAlphaMod(sdlTexture, 255);
      return;
    }
  } else if (mode == SDL_BLENDMODE_BLEND &&
             std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) { return v.color.a >= 1.0f; })) {
    // Opaque colour blends to itself: skip the per-pixel blend.
    mode = SDL_BLENDMODE_NONE;
  }
  if (!sdlTexture && software_) {
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    for (int i : indices)
      if (i < 0 || i >= static_cast<int>(vertices.size())) return;
    FillAsRows(renderer_, vertices, indices, rows_);
    return;
  }
  std::vector<SDL_Vertex> converted(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const RenderVertex& v = vertices[i];
    converted[i].position = {v.position.x, v.position.y};
    converted[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    converted[i].tex_coord = {v.uv.x, v.uv.y};
  }
  if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, mode);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  std::vector<int> checked;
  const int* indexData = nullptr;
  int indexCount = 0;
  if (!indices.empty()) {
    // An index past the vertices would read out of bounds inside SDL.
    const int count = static_cast<int>(vertices.size());
    checked.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      if (indices[i] < 0 || indices[i] >= count || indices[i + 1] < 0 || indices[i + 1] >= count || indices[i + 2] < 0 ||
          indices[i + 2] >= count)
        continue;
      checked.insert(checked.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (checked.empty()) return;
    indexData = checked.data();
    indexCount = static_cast<int>(checked.size());
  }
  const int vertexCount = indexData ? static_cast<int>(converted.size()) : static_cast<int>(converted.size() / 3 * 3);
  if (vertexCount == 0) return;
  if (software_) {
    std::vector<SDL_Vertex>& small = softwareTriangles_;
    small.clear();
    const int corners = indexData ? indexCount : vertexCount;
    for (int i = 0; i + 2 < corners; i += 3) {
      const auto at = [&](int k) -> const SDL_Vertex& { return converted[indexData ? indexData[k] : k]; };
      AppendSmallTriangles(small, at(i), at(i + 1), at(i + 2));
    }
    SDL_RenderGeometry(renderer_, sdlTexture, small.data(), static_cast<int>(small.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(renderer_, sdlTexture, converted.data(), vertexCount, indexData, indexCount);
}

void SdlRenderBackend::Present() {
  SDL_RenderPresent(renderer_);
  ReleaseUnused();
}

PixelTarget SdlRenderBackend::SoftwarePixels() const {
  SDL_Surface* surface = softwareTarget_;
  if (!surface && software_) {
    // A software renderer on a window draws into the window's surface.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) surface = SDL_GetWindowSurface(window);
  }
  if (!surface || SDL_MUSTLOCK(surface)) return {};
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return {};
  return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
          format == SDL_PIXELFORMAT_ARGB8888};
}

void SdlRenderBackend::ReleaseUnused() {
  // A texture that is gone will never be drawn again: its copies go at once.
  for (auto it = watched_.begin(); it != watched_.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    pixman_.Forget(it->first);
    if (auto entry = uploaded_.find(it->first); entry != uploaded_.end()) {
      Release(entry->second);
      uploaded_.erase(entry);
    }
    it = watched_.erase(it);
  }
  pixman_.EndFrame(kUnusedFramesBeforeRelease);
  ++frame_;
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (frame_ - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
      Release(it->second);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
