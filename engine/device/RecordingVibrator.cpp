/*
 * Stores each positive duration with the clock's reading, whether or not Initialize was called
 * first.
 */
#include "engine/device/RecordingVibrator.hpp"

#include <string>

#include "engine/base/Log.hpp"

namespace engine {

RecordingVibrator::RecordingVibrator(std::function<double()> now) : now_(std::move(now)) {}

void RecordingVibrator::Initialize() { initialized_ = true; }

void RecordingVibrator::Vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    Log::Warning("[Vibrator] ignored a vibration of " + std::to_string(milliseconds) + " ms");
    return;
  }
  // Calling an empty std::function throws, so the clock is tested before use.
  records_.push_back({now_ ? now_() : 0.0, milliseconds});
}

}  // namespace engine
