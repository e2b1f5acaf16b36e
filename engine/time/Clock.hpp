#pragma once
#include <cstdint>

namespace engine {

// The app's time. Scaled time follows timeScale (0 pauses it); unscaled time
// always follows the frames.
class Clock {
 public:
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  std::uint64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Frames per second the loop aims at; 0 or less means as fast as possible.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Starts a new frame that lasted `unscaledSeconds`.
  void Advance(double unscaledSeconds);

  // What moved in the frame being run, for the window's pacing: motion that
  // will end (tweens, particles, input) wants every frame; endless idle loops
  // are content with fewer. Cleared when the next frame starts.
  void MarkBusyMotion() { busyMotion_ = true; }
  void MarkIdleMotion() { idleMotion_ = true; }
  bool busyMotion() const { return busyMotion_; }
  bool idleMotion() const { return idleMotion_; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  std::uint64_t frameCount_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = -1;
  bool busyMotion_ = false;
  bool idleMotion_ = false;
};

}  // namespace engine
