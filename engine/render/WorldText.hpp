#pragma once
#include <string>

#include "engine/render/RenderComponent.hpp"
#include "engine/render/TextRenderer.hpp"

namespace engine {

// A line or block of text placed in the world, `height` world units per
// line, rasterised at the screen's pixel size so it stays sharp.
class WorldText : public RenderComponent {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color = Color::White();
  float height = 0.5f;    // world units per line
  float maxWidth = 0.0f;  // world units; 0 = no wrapping
  TextAlign align = TextAlign::Center;

  void Collect(Renderer& renderer) override;

 private:
  std::string text_;
  // The last rasterisation, kept while text and size stay the same.
  TexturePtr texture_;
  std::string renderedText_;
  int renderedPixels_ = 0;
  float renderedWidth_ = -1;
  TextAlign renderedAlign_ = TextAlign::Center;
  Color renderedColor_;
};

}  // namespace engine
