#pragma once

namespace app {

// The app-wide switches of how results reach the user: spoken aloud, and
// with motion kept short. Both live in the preferences; every tool reads
// them at the moment it acts, so a change counts from the next result on.
class ComfortSettings {
 public:
  static constexpr const char* SPEAK_RESULTS_KEY = "key_speak_results";
  static constexpr const char* REDUCE_MOTION_KEY = "key_reduce_motion";

  // Off until switched on.
  static bool SpeakResults();
  static void SetSpeakResults(bool on);
  // Until the user chooses, whatever the desktop's own animation setting says.
  static bool ReduceMotion();
  static void SetReduceMotion(bool on);
};

}  // namespace app
