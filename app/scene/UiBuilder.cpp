/*
 * Builds UI objects in code by creating a GameObject with a RectTransform under a parent and then
 * adding components to it. Rect and Stretch make the objects, while the other helpers dress an
 * object that the caller already has and return the new component for further setup. Slider and
 * TermLabel are put together from the simpler helpers. The builder keeps only a reference to the
 * scene, so the scene must outlive it.
 */
#include "app/scene/UiBuilder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {

// The cast is unchecked: the object must have been created with a RectTransform, as Rect and
// Stretch do, or using the result is undefined.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return static_cast<engine::RectTransform*>(object->transform());
}

engine::GameObject* UiBuilder::Rect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* object = scene_.CreateObject<engine::RectTransform>(name, parent);
  engine::RectTransform* rect = RectOf(object);
  // Both anchors are the same point, so the size delta set below is the full size of the rect and
  // does not depend on the parent's size.
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

engine::GameObject* UiBuilder::Stretch(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* object = scene_.CreateObject<engine::RectTransform>(name, parent);
  RectOf(object)->StretchToParent();
  return object;
}

engine::Image* UiBuilder::Image(engine::GameObject* object, const engine::Color& color, const std::string& sprite) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(color);
  // Without a sprite path the image is left with its colour alone.
  if (!sprite.empty()) image->SetSprite(sprite);
  return image;
}

engine::Text* UiBuilder::Label(engine::GameObject* object, int fontSize, const engine::Color& color) {
  auto* text = object->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->SetColor(color);
  return text;
}

engine::Button* UiBuilder::Button(engine::GameObject* object) { return object->AddComponent<engine::Button>(); }

engine::Slider* UiBuilder::Slider(engine::GameObject* object, float min, float max, const engine::Color& track,
                                  const engine::Color& fill, const engine::Color& handle) {
  // The track sits on the slider's own object and stays a raycast target. The fill and the handle
  // turn theirs off, so a press on them reaches the object that holds the slider.
  Image(object, track);
  auto* slider = object->AddComponent<engine::Slider>();
  engine::GameObject* fillArea = Stretch(object, "Fill Area");
  engine::GameObject* fillObject = Stretch(fillArea, "Fill");
  Image(fillObject, fill)->raycastTarget = false;
  engine::GameObject* handleArea = Stretch(object, "Handle Slide Area");
  engine::GameObject* handleObject = scene_.CreateObject<engine::RectTransform>("Handle", handleArea);
  RectOf(handleObject)->SetSizeDelta({72, 72});
  Image(handleObject, handle, "ui/round.svg")->raycastTarget = false;
  slider->SetRange(min, max);
  slider->SetFillRect(RectOf(fillObject));
  slider->SetHandleRect(RectOf(handleObject));
  return slider;
}

engine::Text* UiBuilder::TermLabel(engine::GameObject* object, const std::string& term, int fontSize,
                                   const engine::Color& color) {
  engine::Text* text = Label(object, fontSize, color);
  text->raycastTarget = false;
  // The label gets no text here; the term given to Localize stands for it.
  object->AddComponent<engine::Localize>(term);
  return text;
}

}  // namespace app
