#include "engine/backends/headless/SoftwareRenderCapture.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// A target this large is a stray number on the command line, not a screen.
constexpr int kMaxSide = 8192;

struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Draws into a fresh surface; the surface is empty (null) when SDL refused.
bool DrawInto(Target& target, Renderer& renderer, PixelSize size) {
  if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) {
    Log::Warning("[SoftwareRenderCapture] refusing a " + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + " frame");
    return false;
  }
  // Without this SDL may back software drawing with software OpenGL, which
  // costs far more.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The format of window surfaces, for which SDL has its fast blitters.
  target.surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target.surface) target.renderer = SDL_CreateSoftwareRenderer(target.surface);
  if (!target.renderer) {
    Log::Warning(std::string("[SoftwareRenderCapture] cannot draw in software: ") + SDL_GetError());
    return false;
  }
  SdlRenderBackend backend(target.renderer, target.surface);
  // The picture has its own size; what the window (or the layout) uses
  // stays as it was.
  const PixelSize previous = renderer.outputSize();
  renderer.DrawFrame(backend, /*present=*/false);
  renderer.SetOutputSize(previous);
  return true;
}

}  // namespace

std::shared_ptr<Texture> SoftwareRenderCapture::Capture(Renderer& renderer, PixelSize size) {
  Target target;
  if (!DrawInto(target, renderer, size)) return nullptr;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  if (SDL_RenderReadPixels(target.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.width * 4) != 0) {
    Log::Warning(std::string("[SoftwareRenderCapture] cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_shared<Texture>(size.width, size.height, std::move(pixels), "screenshot");
}

std::optional<std::string> SoftwareRenderCapture::SavePng(Renderer& renderer, PixelSize size,
                                                          const std::filesystem::path& file) {
  auto frame = Capture(renderer, size);
  if (!frame) return "the frame cannot be drawn";
  const std::filesystem::path absolute = std::filesystem::absolute(file);
  if (auto failed = PngWriter::Write(absolute, frame->width(), frame->height(), frame->pixels().data()))
    return "cannot write '" + absolute.string() + "': " + *failed;
  return std::nullopt;
}

void SoftwareRenderCapture::RegisterScriptVerb(ScriptRunner& runner, PixelSize size) {
  runner.SetHandler("screenshot", [size](const ScriptCommand& command, Engine& engine) -> std::optional<std::string> {
    const std::string file(command.Text(0));
    if (file.empty()) return std::string("screenshot needs a file name");
    return SavePng(engine.Subsystem<Renderer>(), size, file);
  });
}

}  // namespace engine
