#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/base/Signal.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class Engine;
class Renderer;

// Draws the canvases through the engine's renderer: at each frame's screen
// collection it paints every root canvas in draw order into screen items, and
// gives Text the renderer's font metrics. Text textures are kept while they
// are drawn, so a still screen renders no glyphs again.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(Engine& engine);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Text drawn white at a pixel size, its lines aligned by `column` (0 left,
  // 1 centre, 2 right); the item's colour tints it.
  TexturePtr TextTexture(const std::string& text, int pixelSize, int column = 1);
  TexturePtr SpriteTexture(const std::string& sprite, int width, int height);

 private:
  void Collect(Renderer& renderer);

  Engine& engine_;
  Renderer& renderer_;
  Signal<Renderer&>::Connection connection_ = 0;
  struct Cached {
    TexturePtr texture;
    std::uint64_t lastFrame = 0;
  };
  std::map<std::tuple<std::string, int, int>, Cached> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
