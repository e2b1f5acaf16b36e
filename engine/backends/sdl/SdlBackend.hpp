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

// A real window through SDL2. Between frames it sleeps until the next frame
// is due or an event arrives (FramePacer chooses the rate: full while things
// move or input comes, lower for idle loops and still screens); closing the
// window asks the engine to quit. It draws at the window's real pixel size
// (HiDPI) through the engine's Renderer, only when the frame changed.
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
  bool CreateRenderer();
  // Sleeps until `interval` after the last frame's start, or `shortest` after
  // it once an event is waiting; never spins.
  void WaitForNextFrame(double interval, double shortest);
  double SecondsSinceLastFrame() const;

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> drawing_;
  std::uint64_t lastFrameCounter_ = 0;
  bool screenSaverDisabled_ = false;
  bool hadEvents_ = false;  // the last frame took system events in
  bool drew_ = false;       // the last frame was drawn and presented
  int heldKeys_ = 0;
  bool initialized_ = false;
  Engine* engine_ = nullptr;  // the engine this window serves, between Open and Close
  FrameStep renderStep_;
};

}  // namespace engine
