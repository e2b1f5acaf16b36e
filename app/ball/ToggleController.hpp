#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace app {

// The three trigger toggles of the ball (touch, shake, voice), exactly one
// on: stores the choice in "LAST_TOGGLE_KEY", tells the ball dialog over the
// bus, and announces every change. The first voice choice on a device with a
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
  void AccelerationToggleChanged() { ToggleChanged(kShake); }
  void VoiceToggleChanged() { ToggleChanged(kVoice); }
  void ClickToggleChanged() { ToggleChanged(kTouch); }

 protected:
  // Puts the toggles in one group (the group keeps one on) and binds each
  // toggle's value changes to its handler.
  void Awake() override;
  void Start() override;

 private:
  enum Mode : std::int32_t { kTouch = 0, kShake = 1, kVoice = 2 };
  // One trigger: its mode, its toggle and its caption.
  struct Choice {
    Mode mode;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> text;
  };
  std::array<Choice, 3> Choices() const;
  // Runs whenever the toggle of `mode` goes on or off.
  void ToggleChanged(Mode mode);
  void GrantMicrophoneOnce();
};

}  // namespace app
