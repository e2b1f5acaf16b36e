#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/backends/sdl/SdlRenderBackend.hpp"

namespace test {

// A software target that keeps its pixels, as a window's surface does,
// drawn through `Backend` (an SdlRenderBackend or one that says otherwise
// about itself).
template <typename Backend = engine::SdlRenderBackend>
class BasicKeptSurface {
 public:
  BasicKeptSurface(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        backend_(std::make_unique<Backend>(renderer_, surface_)) {}
  // The backend lets its textures go while the renderer they belong to still lives.
  ~BasicKeptSurface() {
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  BasicKeptSurface(const BasicKeptSurface&) = delete;
  BasicKeptSurface& operator=(const BasicKeptSurface&) = delete;

  Backend& backend() { return *backend_; }
  std::uint32_t At(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
  }
  // Pixels that differ from `other`'s, over the area both cover.
  int DifferingFrom(const BasicKeptSurface& other) const {
    int differing = 0;
    for (int y = 0; y < std::min(surface_->h, other.surface_->h); ++y)
      for (int x = 0; x < std::min(surface_->w, other.surface_->w); ++x) differing += At(x, y) != other.At(x, y);
    return differing;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Backend> backend_;
};

using KeptSurface = BasicKeptSurface<>;

}  // namespace test
