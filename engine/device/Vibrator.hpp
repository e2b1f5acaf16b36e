#pragma once

namespace engine {

// The device's vibrator.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Initialize() = 0;
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
