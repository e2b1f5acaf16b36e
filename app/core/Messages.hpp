#pragma once

namespace app {

// The names of the messages on the bus, one place for senders and receivers
// alike; none of them carries a bundle.
struct Messages {
  static constexpr const char* THEME_CHANGED = "Messages.THEME_CHANGED";
  static constexpr const char* COIN_THEME_CHANGED = "Messages.COIN_THEME_CHANGED";
  static constexpr const char* SHAKE_BALL = "Messages.SHAKE_BALL";
  static constexpr const char* PERMISSION_CHANGES = "Messages.PERMISSION_CHANGES";
  static constexpr const char* MICRO_SENS_CHANGED = "Messages.MICRO_SENS_CHANGED";
  static constexpr const char* CONTROL_TOGGLES_CHANGED = "Messages.CONTROL_TOGGLES_CHANGED";
};

}  // namespace app
