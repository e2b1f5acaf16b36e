#pragma once

namespace engine {

// How soon the next frame of a window should start, from what the last one did.
// Motion that ends (a tween, a throw, a finger) and input run at the full rate;
// a screen where only endless idle loops move (the ball's float) runs at the
// idle rate, and so does a screen where nothing changed at all, which draws
// nothing. A change nobody explained counts as real motion.
class FramePacer {
 public:
  struct Frame {
    bool busyMotion = false;  // input, or motion that will end, asked for the full rate
    bool idleMotion = false;  // endless looping motion moved
    bool drew = false;        // the frame differed from the last one drawn
  };

  FramePacer() = default;
  FramePacer(int fullRate, int idleRate);

  // Seconds from the start of the frame just run to the start of the next.
  double NextInterval(const Frame& frame) const;
  // The shortest gap between frames, kept even when events arrive faster.
  double fullInterval() const { return 1.0 / fullRate_; }
  double idleInterval() const { return 1.0 / idleRate_; }

 private:
  int fullRate_ = 60;
  int idleRate_ = 30;
};

}  // namespace engine
