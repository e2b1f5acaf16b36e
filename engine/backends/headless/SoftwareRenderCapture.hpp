#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Renderer;
class ScriptRunner;

// Draws the renderer's current frame in software (SDL's software renderer on
// a surface, the same drawing code as the window) and hands back the pixels
// or writes them as PNG. Needs no display.
class SoftwareRenderCapture {
 public:
  // The frame as RGBA pixels at `size`; nothing (logged) when SDL cannot draw.
  static std::shared_ptr<Texture> Capture(Renderer& renderer, PixelSize size);
  // Writes a PNG; an error message, or nothing on success.
  static std::optional<std::string> SavePng(Renderer& renderer, PixelSize size, const std::filesystem::path& file);
  // Serves the script verb "screenshot FILE.png" at `size`; a relative FILE
  // is taken from the current directory.
  static void RegisterScriptVerb(ScriptRunner& runner, PixelSize size);
};

}  // namespace engine
