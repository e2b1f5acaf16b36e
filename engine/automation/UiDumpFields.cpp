/*
 * Looks up one UI component after another on an object and writes the keys each one provides into
 * the dump entry it is given. A key whose component is absent is not written, so a reader can tell
 * "does not apply" from an empty or zero value.
 */
#include "engine/automation/UiDumpFields.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void WriteUiDumpFields(const GameObject& object, StateDump::Json& entry) {
  using Json = StateDump::Json;
  auto* rect = dynamic_cast<const RectTransform*>(object.transform());
  // The rect needs the UI system and the screen size, both reached through the engine, so an
  // object outside a canvas or in a scene without an engine gets none.
  if (rect && object.GetComponentInParent<Canvas>() && object.scene().hasEngine()) {
    Engine& engine = object.scene().engine();
    const Rect r = engine.Subsystem<UiSystem>().ScreenRect(*rect);
    const float height = engine.input().screenSize().y;
    // Flips y from a bottom origin to a top one: on a screen 600 high, a rect at y 100 with height
    // 50 gets 600 - 100 - 50 = 450.
    entry["rect"] = Json::array({StateDump::Number(r.x), StateDump::Number(height - r.y - r.height),
                                 StateDump::Number(r.width), StateDump::Number(r.height)});
  }
  // An input field takes precedence over a Text on the same object, as both would write the same
  // key.
  if (const auto* field = object.GetComponent<InputField>()) {
    entry["text"] = field->text();
  } else if (const auto* text = object.GetComponent<Text>()) {
    entry["text"] = text->text();
  }
  if (const auto* graphic = object.GetComponent<Graphic>()) entry["color"] = StateDump::Rgba(graphic->color());
  if (const auto* image = object.GetComponent<Image>()) {
    if (!image->sprite().empty()) entry["sprite"] = image->sprite();
    // The fill amount is written only for filled images.
    if (image->type == Image::Type::Filled) entry["fillAmount"] = StateDump::Number(image->fillAmount());
  }
  if (const auto* selectable = object.GetComponent<Selectable>()) entry["interactable"] = selectable->interactable();
  if (const auto* toggle = object.GetComponent<Toggle>()) entry["isOn"] = toggle->isOn();
  if (const auto* slider = object.GetComponent<Slider>()) entry["value"] = StateDump::Number(slider->value());
}

}  // namespace engine
