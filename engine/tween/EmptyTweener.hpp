#pragma once
#include "engine/tween/TweenCore.hpp"

namespace engine {

// A tween that changes nothing: a timed wait whose callbacks do the work
// (a delayed call, a pause of known length).
class EmptyTweener final : public TweenCore {
 public:
  explicit EmptyTweener(double duration) : duration_(duration > 0 ? duration : 0) {}
  double LoopDuration() const override { return duration_; }

 protected:
  void Render(int, double, bool) override {}

 private:
  double duration_;
};

}  // namespace engine
