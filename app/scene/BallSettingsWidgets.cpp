/*
 * Makes the styled controls of the settings screens: rounded surfaces, buttons, captions, text
 * fields, choice tiles and switches. Each control starts as a centred rectangle or an object
 * passed in, gets its background image, and then gets child objects for its label or lit state.
 * Rounded and Inset are the shared steps that keep corners and margins alike. The caller gets back
 * the component it will wire up, while the objects themselves belong to the scene tree under the
 * given parent.
 */
#include "app/scene/BallSettingsWidgets.hpp"

#include "app/scene/UiBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

// A child filling its parent less `inset` on every side.
engine::GameObject* Inset(UiBuilder& ui, engine::GameObject* parent, const std::string& name, float inset) {
  // The size delta is relative to the stretched parent and covers both sides, hence the doubling:
  // an inset of 12 gives -24, so a button 270 wide has a label 246 wide.
  engine::GameObject* object = ui.Stretch(parent, name);
  RectOf(object)->SetSizeDelta({-2 * inset, -2 * inset});
  return object;
}

}  // namespace

engine::Image* BallSettingsWidgets::Rounded(engine::GameObject* object, const engine::Color& color) {
  engine::Image* image = ui_.Image(object, color, "ui/rounded.svg");
  // Sliced drawing keeps the 36-unit borders at their size and stretches only the middle, so one
  // picture serves surfaces of any proportion without distorting the corners.
  image->type = engine::Image::Type::Sliced;
  image->borderLeft = image->borderRight = image->borderTop = image->borderBottom = 36;
  return image;
}

engine::Image* BallSettingsWidgets::Card(engine::GameObject* object, const engine::Color& color) {
  engine::Image* image = Rounded(object, color);
  // SDL's software renderer drops half of a textured quad this large; a plain
  // fill inside the rounded corners keeps the surface whole.
  engine::GameObject* fill = Inset(ui_, object, "Fill", 20);
  // Taps pass through the fill to the rounded image, which is the one returned. The fill has its
  // own copy of the colour, so recolouring the returned image later leaves the fill as it was.
  ui_.Image(fill, color)->raycastTarget = false;
  return image;
}

engine::Button* BallSettingsWidgets::TextButton(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                                engine::Vector2 size, const std::string& term,
                                                const std::string& plain) {
  engine::GameObject* object = ui_.Rect(parent, name, {0.5f, 0.5f}, at, size);
  Rounded(object, kAccent);
  engine::Button* button = ui_.Button(object);
  engine::GameObject* label = Inset(ui_, object, "Label", 12);
  // A term gives a localised label and makes `plain` irrelevant; `plain` is shown only when the
  // term is empty.
  engine::Text* text = term.empty() ? ui_.Label(label, 44, kLight) : ui_.TermLabel(label, term, 44, kLight);
  if (term.empty()) text->SetText(plain);
  // The label covers most of the button, so it must not catch the taps meant for the button
  // beneath it.
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = 24;
  text->maxSize = 44;
  return button;
}

engine::Text* BallSettingsWidgets::Caption(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                           engine::Vector2 size, const std::string& term) {
  engine::Text* text = ui_.TermLabel(ui_.Rect(parent, name, {0.5f, 0.5f}, at, size), term, 40, kMuted);
  text->bestFit = true;
  text->minSize = 24;
  text->maxSize = 40;
  return text;
}

engine::InputField* BallSettingsWidgets::Field(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                               engine::Vector2 size, const std::string& placeholderTerm) {
  engine::GameObject* object = ui_.Rect(parent, name, {0.5f, 0.5f}, at, size);
  Rounded(object, kField);
  auto* field = object->AddComponent<engine::InputField>();
  // A long entry stays inside its field instead of running over its neighbours.
  object->AddComponent<engine::RectMask2D>();
  engine::GameObject* hint = Inset(ui_, object, "Placeholder", 30);
  engine::Text* placeholder = ui_.TermLabel(hint, placeholderTerm, 40, kMuted);
  placeholder->alignment = engine::TextAnchor::MiddleLeft;
  engine::GameObject* typed = Inset(ui_, object, "Text", 30);
  engine::Text* text = ui_.Label(typed, 40, kLight);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  // Typed text shrinks from 40 down to 22 to fit; what is still too long at 22 is cut off by the
  // mask.
  text->bestFit = true;
  text->minSize = 22;
  text->maxSize = 40;
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  return field;
}

// `caption` must not be null: it is written without a check, and receives the label so that the
// caller can restyle it.
engine::Toggle* BallSettingsWidgets::ChoiceTile(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                                                engine::Vector2 size, const std::string& captionName,
                                                const std::string& term, engine::Text** caption) {
  engine::GameObject* object = ui_.Rect(parent, name, {0.5f, 0.5f}, at, size);
  Rounded(object, kTrack);
  auto* toggle = object->AddComponent<engine::Toggle>();
  // The chosen tile cannot be tapped; it must still look chosen, not greyed out.
  toggle->colors.disabledColor = engine::Color::White();
  engine::GameObject* fill = Inset(ui_, object, "Checkmark", 6);
  Rounded(fill, kAccent)->raycastTarget = false;
  // The toggle shows and hides this fill to mark the choice. It picks up the image that Rounded
  // has just put on the object, so that call has to come first. The inset of 6 leaves a rim of the
  // track colour around the fill.
  toggle->SetGraphic(fill->GetComponent<engine::Image>());
  // Made after the fill, as a sibling and not its child, so the caption stays visible when the
  // fill is hidden.
  engine::GameObject* label = Inset(ui_, object, captionName, 14);
  *caption = ui_.TermLabel(label, term, 42, kMuted);
  (*caption)->bestFit = true;
  (*caption)->minSize = 24;
  (*caption)->maxSize = 42;
  return toggle;
}

// The size is fixed at 170 by 90, so only the position is passed in. The off picture stays drawn
// in both states, and the toggle controls just the on picture stretched over it.
engine::Toggle* BallSettingsWidgets::Switch(engine::GameObject* parent, const std::string& name, engine::Vector2 at) {
  engine::GameObject* object = ui_.Rect(parent, name, {0.5f, 0.5f}, at, {170, 90});
  ui_.Image(object, engine::Color::White(), "ui/switch_off.svg");
  auto* toggle = object->AddComponent<engine::Toggle>();
  // Drawn over the dim track while the switch is on.
  engine::GameObject* lit = ui_.Stretch(object, "Checkmark");
  engine::Image* on = ui_.Image(lit, engine::Color::White(), "ui/switch_on.svg");
  // Taps on the lit picture fall through to the track, which carries the toggle.
  on->raycastTarget = false;
  toggle->SetGraphic(on);
  return toggle;
}

}  // namespace app
