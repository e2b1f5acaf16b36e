#pragma once
#include <functional>
#include <vector>

#include "engine/device/Vibrator.hpp"

namespace engine {

struct VibrationRecord {
  double time = 0;  // the clock's time when the request was made
  int milliseconds = 0;
  bool operator==(const VibrationRecord&) const = default;
};

// Records vibration requests with the time they were made (headless runs, tests).
class RecordingVibrator final : public Vibrator {
 public:
  // `now` stamps each record; without one records are stamped 0.
  explicit RecordingVibrator(std::function<double()> now);

  void Initialize() override;
  // Durations of 0 or less are not a vibration: logged and not recorded.
  void Vibrate(int milliseconds) override;

  const std::vector<VibrationRecord>& Records() const { return records_; }
  bool IsInitialized() const { return initialized_; }

 private:
  std::function<double()> now_;
  std::vector<VibrationRecord> records_;
  bool initialized_ = false;
};

}  // namespace engine
