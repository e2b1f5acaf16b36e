#pragma once
#include "engine/device/Vibrator.hpp"

namespace engine {

// Desktops have no vibrator: every request is dropped.
class DesktopVibrator final : public Vibrator {
 public:
  void Initialize() override;
  void Vibrate(int milliseconds) override;
};

}  // namespace engine
