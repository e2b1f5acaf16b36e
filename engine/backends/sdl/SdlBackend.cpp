#include "engine/backends/sdl/SdlBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/backends/sdl/SdlInput.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/PngReader.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/time/FramePacer.hpp"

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
constexpr double kMaxLateSeconds = 0.1;

// The OpenGL implementation behind an OpenGL renderer ("" for any other kind).
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  if (std::string_view(info.name).find("opengl") == std::string_view::npos) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's CPU rasterisers: behind an OpenGL renderer they cost several cores
// for what SDL's software renderer draws on one.
bool IsSoftwareGl(std::string_view name) {
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (name.find(cpu) != std::string_view::npos) return true;
  return false;
}

// The window's asked size, shrunk in proportion until it fits the desktop it
// opens on with room left for panels and the title bar.
void FitToDesktop(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double room = std::min(0.92 * usable.w / width, 0.92 * usable.h / height);
  if (room >= 1) return;
  width = std::max(1, static_cast<int>(width * room));
  height = std::max(1, static_cast<int>(height * room));
}

// The app's icon on the window, from the made assets; a window without one still works.
void SetWindowIcon(SDL_Window* window, Engine& engine) {
  const auto path = engine.resources().Find("icons/orbalis-64.png");
  std::string why = "not found";
  std::optional<PngReader::Image> image = path ? PngReader::ReadFile(*path, &why) : std::nullopt;
  SDL_Surface* icon = image ? SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                                 image->width * 4, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
  if (!icon) {
    Log::Warning("[SdlBackend] the window has no icon: icons/orbalis-64.png cannot be read (" +
                 (image ? std::string(SDL_GetError()) : why) + ")");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Linux shows every GPU its kernel drives under /dev/dri; with none there,
// any OpenGL is a CPU one, and asking it costs a start-up's worth of time.
bool HasGpuDevice() {
  std::error_code error;
  const std::filesystem::path dri = "/dev/dri";
  if (!std::filesystem::exists("/proc/self", error)) return true;  // not Linux: ask the driver instead
  return std::filesystem::is_directory(dri, error) && !std::filesystem::is_empty(dri, error);
}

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
  if (!CreateRenderer()) {
    Close();
    return false;
  }
  SetWindowIcon(window_, engine);
  // Small enough that the layout stays usable, whatever the user drags it to.
  SDL_SetWindowMinimumSize(window_, 240, 320);
  SDL_ShowWindow(window_);
  engine_ = &engine;
  drawing_ = std::make_unique<SdlRenderBackend>(renderer_);
  engine.Subsystem<Renderer>().SetOutputSize(drawing_->outputSize());
  renderStep_ = engine.AddFrameStep(FramePhase::Render, [this] { Present(); });
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  SDL_RendererInfo info;
  const char* drawer = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
  Log::Info(std::string("[SdlBackend] window open, video driver ") + SDL_GetCurrentVideoDriver() + ", renderer " +
            drawer);
  return true;
}

bool SdlBackend::CreateRenderer() {
  // Hidden until its renderer is chosen: a window may be made again for it.
  int width = options_.width, height = options_.height;
  FitToDesktop(width, height);
  const auto openWindow = [this, width, height] {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) Log::Error(std::string("[SdlBackend] cannot open a window: ") + SDL_GetError());
    return window_ != nullptr;
  };
  if (!openWindow()) return false;
  // A driver named by the user (SDL_RENDER_DRIVER) is kept whatever it is.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = chosen && *chosen;
  // Software drawing needs no GPU; without this hint SDL would back the
  // window with software OpenGL, which costs far more (a named "software"
  // renderer included: it draws into the window's framebuffer).
  const bool softwareNamed = named && std::string_view(chosen) == "software";
  if (softwareNamed) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (named || HasGpuDevice()) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  } else {
    Log::Info("[SdlBackend] no GPU on this machine: drawing in software");
  }
  if (renderer_ && !named) {
    const std::string gl = GlRendererName(renderer_);
    if (IsSoftwareGl(gl)) {
      Log::Info("[SdlBackend] the only OpenGL is " + gl + ": drawing in software instead");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      // The OpenGL renderer turned the window into an OpenGL one: start afresh.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      if (!openWindow()) return false;
    }
  }
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error(std::string("[SdlBackend] cannot draw in the window: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlBackend::Present() {
  if (!drawing_ || !engine_) return;
  Renderer& renderer = engine_->Subsystem<Renderer>();
  drew_ = renderer.DrawIfChanged(*drawing_);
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
  hadEvents_ = false;
  while (SDL_PollEvent(&event)) {
    hadEvents_ = true;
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
        // Keys let go in another window never report their release here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) heldKeys_ = 0;
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat) {
          engine.input().SetKey(KeyName(event.key.keysym.sym), true);
          ++heldKeys_;
        }
        break;
      case SDL_KEYUP:
        engine.input().SetKey(KeyName(event.key.keysym.sym), false);
        heldKeys_ = std::max(heldKeys_ - 1, 0);
        break;
      default:
        break;
    }
  }
  input.AfterEvents();
}

double SdlBackend::SecondsSinceLastFrame() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::WaitForNextFrame(double interval, double shortest) {
  bool eventWaiting = false;
  for (;;) {
    const double remaining = interval - SecondsSinceLastFrame();
    if (remaining <= 0) return;
    const auto wholeMilliseconds = static_cast<int>(std::floor(remaining * 1000.0));
    if (eventWaiting || wholeMilliseconds == 0) {
      // SDL waits in whole milliseconds: the rest is slept precisely, so the
      // pace stays even without spinning.
      std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
      continue;
    }
    if (SDL_WaitEventTimeout(nullptr, wholeMilliseconds) == 1) {
      // Input is answered at once, yet never faster than the full rate.
      eventWaiting = true;
      interval = std::min(interval, shortest);
    }
  }
}

double SdlBackend::NextFrameDelta(Engine& engine) {
  const int fps = engine.clock().targetFrameRate() > 0 ? engine.clock().targetFrameRate() : 60;
  const FramePacer pacer(fps);  // its own idle and still rates, never above fps
  FramePacer::Frame frame;
  frame.busyMotion = engine.clock().busyMotion() || hadEvents_ || heldKeys_ > 0 || engine.input().touchCount() > 0;
  frame.idleMotion = engine.clock().idleMotion();
  frame.drew = drew_;
  // The first frame is shown as soon as it can be: there is nothing to pace yet.
  const double planned = pacer.NextInterval(frame);
  if (engine.clock().frameCount() > 0) WaitForNextFrame(planned, pacer.fullInterval());
  const double elapsed = SecondsSinceLastFrame();
  lastFrameCounter_ = SDL_GetPerformanceCounter();
  // A planned rest is app time that passed; only a stall beyond it is cut.
  return std::min(elapsed, planned + kMaxLateSeconds);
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
