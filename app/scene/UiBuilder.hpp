#pragma once
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace app {

// The rect transform of an object made under a canvas, as UiBuilder makes them.
engine::RectTransform* RectOf(engine::GameObject* object);

// Small helpers that lay out the app's templates in code: each makes one
// named UI object under a parent, so the templates read like their layout.
class UiBuilder {
 public:
  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  // A rect anchored at `anchor` (0..1 of the parent), sized `size`, at `position` from the anchor.
  engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);
  // A rect that fills its parent.
  engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name);
  engine::Image* Image(engine::GameObject* object, const engine::Color& color, const std::string& sprite = {});
  engine::Text* Label(engine::GameObject* object, int fontSize, const engine::Color& color);
  engine::Button* Button(engine::GameObject* object);
  // A horizontal slider on `object`: its track, a fill and a round handle.
  engine::Slider* Slider(engine::GameObject* object, float min, float max, const engine::Color& track,
                         const engine::Color& fill, const engine::Color& handle);
  // A label bound to a term of the localisation package.
  engine::Text* TermLabel(engine::GameObject* object, const std::string& term, int fontSize, const engine::Color& color);

 private:
  engine::Scene& scene_;
};

}  // namespace app
