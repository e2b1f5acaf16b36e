#include "engine/backends/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/backends/sdl/SdlInput.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// Key names as the app and scripts use them: lower case, "back" for the
// phone's back key (Escape on a desktop).
std::string KeyName(SDL_Keycode key) {
  if (key == SDLK_AC_BACK || key == SDLK_ESCAPE) return "back";
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// A long stall (a dragged window, a debugger) must not turn into one huge step.
constexpr double kMaxFrameSeconds = 0.1;

}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {}
SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(Engine& engine) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[SdlBackend] cannot start video: ") + SDL_GetError());
    return false;
  }
  initialized_ = true;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("[SdlBackend] cannot open a window: ") + SDL_GetError());
    Close();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    // Software drawing needs no GPU; without this hint SDL would back the
    // window with software OpenGL, which costs far more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("[SdlBackend] cannot draw in the window: ") + SDL_GetError());
    Close();
    return false;
  }
  engine_ = &engine;
  drawing_ = std::make_unique<SdlRenderBackend>(renderer_);
  engine.Subsystem<Renderer>().SetOutputSize(drawing_->outputSize());
  renderStep_ = engine.AddFrameStep(FramePhase::Render, [this] { Present(); });
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  Log::Info(std::string("[SdlBackend] window open, video driver ") + SDL_GetCurrentVideoDriver());
  return true;
}

void SdlBackend::Present() {
  if (!drawing_ || !engine_) return;
  Renderer& renderer = engine_->Subsystem<Renderer>();
  renderer.DrawIfChanged(*drawing_);
  const PixelSize screen = renderer.screenSize();
  engine_->input().SetScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

void SdlBackend::PumpEvents(Engine& engine) {
  if (engine.keepScreenOn() != screenSaverDisabled_) {
    screenSaverDisabled_ = engine.keepScreenOn();
    if (screenSaverDisabled_) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  SdlInput& input = engine.Subsystem<SdlInput>();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    input.Handle(event);  // pointers, fingers, text, sensors
    switch (event.type) {
      case SDL_QUIT:
        engine.Quit();
        break;
      case SDL_WINDOWEVENT:
        // A resized, uncovered or restored window needs a fresh image.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
          engine.Subsystem<Renderer>().MarkDirty();
        }
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat) engine.input().SetKey(KeyName(event.key.keysym.sym), true);
        break;
      case SDL_KEYUP:
        engine.input().SetKey(KeyName(event.key.keysym.sym), false);
        break;
      default:
        break;
    }
  }
  input.AfterEvents();
}

double SdlBackend::NextFrameDelta(Engine& engine) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const int fps = engine.clock().targetFrameRate() > 0 ? engine.clock().targetFrameRate() : 60;
  const double frameSeconds = 1.0 / fps;
  double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
  // Sleep most of the remaining time, then spin the last millisecond so the
  // pace stays even though SDL_Delay is coarse.
  if (elapsed < frameSeconds) {
    const double remaining = frameSeconds - elapsed;
    if (remaining > 0.002) SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
    while ((elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency) < frameSeconds) {
    }
  }
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  return std::min(elapsed, kMaxFrameSeconds);
}

void SdlBackend::Close() {
  if (engine_) engine_->RemoveFrameStep(renderStep_);
  engine_ = nullptr;
  drawing_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  initialized_ = false;
}

}  // namespace engine
