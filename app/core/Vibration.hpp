#pragma once

namespace app {

// The one vibrate operation every tool uses. It applies the user's setting
// itself, so callers never check it.
class Vibration {
 public:
  static constexpr const char* KEY_VIBRO = "key_vibro_change";
  static constexpr float VIBRO_ON = 2.0f;
  static void Vibrate(int milliseconds);
};

}  // namespace app
