#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/PixmanCompositor.hpp"
#include "engine/render/RenderBackend.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {

// Draws through an SDL_Renderer: a window's, or a software one on a surface
// (screenshots), so both show the same pixels from the same code.
// Textures are uploaded on first use and again when their version changes;
// ones not drawn for a while are released.
class SdlRenderBackend : public RenderBackend {
 public:
  // `softwareTarget`: the surface a software renderer draws on, when the
  // caller made it. In software every textured quad is composited with
  // pixman straight onto the target's pixels from the texture's own (or, for
  // straight RGBA, a premultiplied copy): no SDL texture is made for it.
  explicit SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  PixelSize outputSize() const override;
  void Clear(const Color& color) override;
  void SetClip(const std::optional<Rect>& clip) override;
  void DrawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                     BlendMode blend) override;
  void Present() override;
  // In software, an upright textured quad lands where pixman puts it.
  std::optional<PixelPlacement> Placement(const Texture& texture, const std::vector<RenderVertex>& vertices,
                                          const std::vector<int>& indices, BlendMode blend,
                                          const std::optional<Rect>& clip) const override;
  // A software renderer draws into memory that it keeps from frame to frame
  // (a window's surface or the caller's); a GPU's back buffer is undefined
  // after a swap.
  bool keepsFrame() const override { return software_; }

  std::size_t uploadedTextures() const { return uploaded_.size(); }
  std::size_t compositedTextures() const { return pixman_.heldTextures(); }
  std::size_t compositedBytes() const { return pixman_.heldBytes(); }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
    bool opaque = false;  // every texel fully opaque: drawn untinted it needs no blending
  };
  void Release(Uploaded& entry);
  // Notes a texture drawn, weakly, so its copies here go as soon as it does.
  void Watch(const Texture& texture);
  // The texture's SDL copy, made or brought up to date; none when SDL cannot make one.
  Uploaded* Upload(const Texture& texture);
  void ReleaseUnused();
  // The memory a software renderer draws into; none for a GPU.
  PixelTarget SoftwarePixels() const;

  SDL_Renderer* renderer_;
  SDL_Surface* softwareTarget_ = nullptr;
  std::optional<Rect> clip_;
  std::unordered_map<std::uint64_t, Uploaded> uploaded_;
  std::unordered_map<std::uint64_t, std::weak_ptr<const Texture>> watched_;
  std::uint64_t frame_ = 0;
  bool warned_ = false;
  bool warnedFar_ = false;
  bool software_ = false;
  std::vector<SDL_FRect> rows_;
  std::vector<SDL_Vertex> softwareTriangles_;  // reused: split triangles for the software path
  PixmanCompositor pixman_;  // textured quads in software
};

}  // namespace engine
