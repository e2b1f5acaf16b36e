#pragma once
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace app {

class UiBuilder;

// The card look the ball settings share with the settings dialog, and the
// widgets its two pages are made of. Positions are from the parent's centre.
class BallSettingsWidgets {
 public:
  static constexpr engine::Color kCard = engine::Color::Bytes(38, 35, 74);
  static constexpr engine::Color kLight = engine::Color::Bytes(236, 234, 255);
  static constexpr engine::Color kMuted = engine::Color::Bytes(168, 163, 214);
  static constexpr engine::Color kAccent = engine::Color::Bytes(92, 84, 220);
  static constexpr engine::Color kTrack = engine::Color::Bytes(24, 22, 48);
  static constexpr engine::Color kGold = engine::Color::Bytes(255, 209, 102);
  static constexpr engine::Color kField = engine::Color::Bytes(58, 54, 108);
  static constexpr engine::Color kDanger = engine::Color::Bytes(196, 72, 96);

  explicit BallSettingsWidgets(UiBuilder& ui) : ui_(ui) {}

  engine::Image* Rounded(engine::GameObject* object, const engine::Color& color);
  // A large rounded surface; call it before adding the object's children.
  engine::Image* Card(engine::GameObject* object, const engine::Color& color);
  // A button with a translated label (or `plain` text when `term` is empty).
  engine::Button* TextButton(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, const std::string& term, const std::string& plain = {});
  engine::Text* Caption(engine::GameObject* parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        const std::string& term);
  // A single-line field with a translated placeholder.
  engine::InputField* Field(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                            engine::Vector2 size, const std::string& placeholderTerm);
  // One of the trigger choices: a tile whose fill shows while it is on and
  // whose caption, named `captionName`, the toggle controller colours.
  engine::Toggle* ChoiceTile(engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                             engine::Vector2 size, const std::string& captionName, const std::string& term,
                             engine::Text** caption);
  // An on/off switch: a track with a knob that lights up while on.
  engine::Toggle* Switch(engine::GameObject* parent, const std::string& name, engine::Vector2 at);

 private:
  UiBuilder& ui_;
};

}  // namespace app
