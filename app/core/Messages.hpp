#pragma once

namespace app {

// The names of the messages on the bus, one place for senders and receivers
// alike; only those that say so carry a bundle.
struct Messages {
  static constexpr const char* THEME_CHANGED = "Messages.THEME_CHANGED";
  static constexpr const char* COIN_THEME_CHANGED = "Messages.COIN_THEME_CHANGED";
  static constexpr const char* SHAKE_BALL = "Messages.SHAKE_BALL";
  static constexpr const char* PERMISSION_CHANGES = "Messages.PERMISSION_CHANGES";
  static constexpr const char* MICRO_SENS_CHANGED = "Messages.MICRO_SENS_CHANGED";
  static constexpr const char* CONTROL_TOGGLES_CHANGED = "Messages.CONTROL_TOGGLES_CHANGED";
  // A trigger toggle stored a new "LAST_TOGGLE_KEY": the ball dialog reads it anew.
  static constexpr const char* TRIGGER_MODE_CHANGED = "Messages.TRIGGER_MODE_CHANGED";
  // A spin of the roulette: the start button was pressed (every sector drops
  // the last result's look); the wheel stopped (the bundle holds "id", the
  // winning sector); the winner stands out; the winner is back in place.
  static constexpr const char* ROULETTE_START = "Messages.ROULETTE_START";
  static constexpr const char* ROULETTE_STOPPED = "Messages.ROULETTE_STOPPED";
  static constexpr const char* ROULETTE_COMPLETE = "Messages.ROULETTE_COMPLETE";
  static constexpr const char* CAN_START_ROULETTE = "Messages.CAN_START_ROULETTE";
  // The roulette settings closed or chose a wheel: the wheel shows the current one anew.
  static constexpr const char* REBUILD_ROULETTE = "Messages.REBUILD_ROULETTE";
  // The list of wheels opens one in the editor; the bundle holds "id", the wheel's identifier.
  static constexpr const char* EDIT_ROULETTE = "Messages.EDIT_ROULETTE";
  // A wheel was deleted from the list, which builds itself anew.
  static constexpr const char* ROULETTE_DELETED = "Messages.ROULETTE_DELETED";
  // A tool has just shown a result; the bundle is an app::ShownResult
  // (app/core/ShownResult.hpp), sent once per result.
  static constexpr const char* RESULT_SHOWN = "Messages.RESULT_SHOWN";
  // A dialog now lies over the shown tool (its settings, the app settings, a
  // message): the tool's endless idle motion rests where it is, so a hidden
  // screen changes nothing and nothing is drawn, until TOOL_UNCOVERED.
  static constexpr const char* TOOL_COVERED = "Messages.TOOL_COVERED";
  static constexpr const char* TOOL_UNCOVERED = "Messages.TOOL_UNCOVERED";
  // Idle motion that comes to life (a new look's ball made while its settings
  // are open) asks; the dialogs container answers TOOL_COVERED if a dialog lies over the tool.
  static constexpr const char* TOOL_COVER_ASKED = "Messages.TOOL_COVER_ASKED";
};

}  // namespace app
