#pragma once
#include "engine/math/Color.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace engine {
class Scene;
}

namespace app {

// The templates of the finger chooser: its dialog and the ring made for
// every finger, with the colours and the step curve they use.
class FingerDialogTemplate {
 public:
  static constexpr const char* kName = "FingersManagerDialog";
  static constexpr const char* kRingName = "FingerPlace";

  // Rings on the light themes' pale backgrounds.
  static constexpr engine::Color kCommon = engine::Color::Bytes(92, 104, 226);
  static constexpr engine::Color kHighlighted = engine::Color::Bytes(255, 128, 0);
  static constexpr engine::Color kChosen = engine::Color::Bytes(176, 180, 204, 150);
  // Rings on the dark theme's near-black background.
  static constexpr engine::Color kDarkCommon = engine::Color::Bytes(110, 214, 255);
  static constexpr engine::Color kDarkHighlighted = engine::Color::Bytes(255, 236, 80);
  static constexpr engine::Color kDarkChosen = engine::Color::Bytes(120, 84, 76, 150);

  // Canvas units across a ring: about 1.5 cm on a phone, whose width the
  // 1080 units of the reference screen span.
  static constexpr float kRingDiameter = 240;

  // Fast steps at first, slowing to about half a second: 23 steps in 5 s.
  static engine::AnimationCurve SwitchSpeed();

  static void Register(engine::Scene& scene);
};

}  // namespace app
