#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/Backend.hpp"
#include "engine/core/FramePhase.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

// A real window through SDL2. Frames are paced to the clock's target frame
// rate; closing the window asks the engine to quit. It draws at the window's
// real pixel size (HiDPI) through the engine's Renderer, only when the
// frame changed.
class SdlBackend : public Backend {
 public:
  struct Options {
    std::string title = "Orbalis";
    int width = 450;   // logical size: portrait 9:16
    int height = 800;
  };

  SdlBackend();
  explicit SdlBackend(Options options);
  ~SdlBackend() override;

  bool Open(Engine& engine) override;
  void PumpEvents(Engine& engine) override;
  double NextFrameDelta(Engine& engine) override;
  void Close() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  void Present();

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> drawing_;
  std::uint64_t lastFrameCounter_ = 0;
  bool screenSaverDisabled_ = false;
  bool initialized_ = false;
  Engine* engine_ = nullptr;  // the engine this window serves, between Open and Close
  FrameStep renderStep_;
};

}  // namespace engine
