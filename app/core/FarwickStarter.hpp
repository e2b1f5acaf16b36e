#pragma once

namespace app {

// The once-per-process call into the platform's start-up plug-in.
class FarwickStarter {
 public:
  static void Init();
  static bool initialized() { return _initialized; }
  // Tests only: lets one process check the first call more than once.
  static void ResetForTesting() { _initialized = false; }

 private:
  static inline bool _initialized = false;
};

}  // namespace app
