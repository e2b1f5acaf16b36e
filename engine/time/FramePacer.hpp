#pragma once

namespace engine {

// How soon the next frame of a window should start, from what the last one did.
// Motion that ends (a tween, a throw, a finger) and input run at the full rate;
// a screen where only endless idle loops move (the ball's float) runs at the
// idle rate. A screen where nothing moved and nothing changed runs at the
// still rate, lower again: input wakes the loop at once anyway, so only a
// change nobody marks (a routine's timer) is seen a little later. A change
// nobody explained counts as real motion.
class FramePacer {
 public:
  // A slow float moves about a pixel a frame at 20 a second: as smooth to the
  // eye as more, for two thirds of the frames 30 would cost.
  static constexpr int kDefaultIdleRate = 20;
  // A still screen only waits for input, which wakes it at once, or for a
  // routine's timer, seen at most this late. Endless loops that read or show
  // something each frame (a caret's blink, a microphone's level) mark idle
  // motion, so they never fall to this rate.
  static constexpr int kDefaultStillRate = 5;

  struct Frame {
    bool busyMotion = false;  // input, or motion that will end, asked for the full rate
    bool idleMotion = false;  // endless looping motion moved
    bool drew = false;        // the frame differed from the last one drawn
  };

  FramePacer() = default;
  // Each rate is at least 1 and none above the one before it.
  explicit FramePacer(int fullRate, int idleRate = kDefaultIdleRate, int stillRate = kDefaultStillRate);

  // Seconds from the start of the frame just run to the start of the next.
  double NextInterval(const Frame& frame) const;
  // The shortest gap between frames, kept even when events arrive faster.
  double fullInterval() const { return 1.0 / fullRate_; }
  double idleInterval() const { return 1.0 / idleRate_; }
  double stillInterval() const { return 1.0 / stillRate_; }

 private:
  int fullRate_ = 60;
  int idleRate_ = kDefaultIdleRate;
  int stillRate_ = kDefaultStillRate;
};

}  // namespace engine
