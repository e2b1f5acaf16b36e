#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace app {

// The three trigger toggles of the ball (touch, shake, voice), exactly one
// on: stores the choice in "LAST_TOGGLE_KEY", tells the ball dialog, and
// announces every change. The first voice choice on a device with a
// microphone also grants the ball its microphone set-up.
class ToggleController : public engine::Component {
 public:
  engine::Ref<engine::Toggle> acceleToggle;
  engine::Ref<engine::Toggle> voiceToggle;
  engine::Ref<engine::Toggle> clickToggle;
  engine::Ref<engine::Text> acceleText;
  engine::Ref<engine::Text> voiceText;
  engine::Ref<engine::Text> clickText;
  engine::Color selectedColor = engine::Color::White();
  engine::Color standartColor = engine::Color::Bytes(168, 163, 214);

  static constexpr float kPermissionDelay = 0.2f;

  void CheckToggle();
  void AccelerationToggleChanged();
  void VoiceToggleChanged();
  void ClickToggleChanged();

 protected:
  // Binds each toggle's value changes to its handler.
  void Awake() override;
  void Start() override;
};

}  // namespace app
