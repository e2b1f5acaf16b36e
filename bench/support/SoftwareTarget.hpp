/*
 * Builds a pixel surface, a software renderer that draws into it and a render backend over both,
 * so frames can be drawn without opening a window.
 */
#pragma once
#include <SDL.h>

#include <memory>

#include "engine/backends/sdl/SdlRenderBackend.hpp"

namespace bench {

// SDL's software renderer on a surface, as headless screenshots draw.
class SoftwareTarget {
 public:
  SoftwareTarget(int width, int height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    backend_ = std::make_unique<engine::SdlRenderBackend>(renderer_, surface_);
  }
  ~SoftwareTarget() {
    // Teardown runs in reverse of construction: the backend was given both raw pointers, so it
    // goes first, then the renderer, then the surface it draws into.
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  engine::SdlRenderBackend& backend() { return *backend_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::SdlRenderBackend> backend_;
};

}  // namespace bench
