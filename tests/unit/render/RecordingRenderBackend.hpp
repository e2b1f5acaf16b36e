/*
 * Stands in for a real render target in tests: Clear starts a new list of draws, while the clear
 * colours and the count of presents add up over the object's life. Clip rectangles and triangle
 * indices are dropped, so tests can't check them here.
 */
#pragma once
#include <vector>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/Texture.hpp"

namespace test {

// A render target that remembers what it was asked to draw.
class RecordingRenderBackend : public engine::RenderBackend {
 public:
  struct Draw {
    // Not owned: compare it while the texture is still alive. Null means an untextured draw.
    const engine::Texture* texture;
    std::vector<engine::RenderVertex> vertices;
    engine::BlendMode blend;
  };

  explicit RecordingRenderBackend(engine::PixelSize size = {1080, 1920}) : size(size) {}

  engine::PixelSize outputSize() const override { return size; }
  void Clear(const engine::Color& color) override {
    clears.push_back(color);
    draws.clear();
  }
  void SetClip(const std::optional<engine::Rect>&) override {}
  void DrawTriangles(const engine::Texture* texture, const std::vector<engine::RenderVertex>& vertices,
                     const std::vector<int>&, engine::BlendMode blend) override {
    draws.push_back({texture, vertices, blend});
  }
  void Present() override { ++presents; }

  engine::PixelSize size;
  std::vector<engine::Color> clears;
  std::vector<Draw> draws;  // of the last frame
  int presents = 0;
};

}  // namespace test
