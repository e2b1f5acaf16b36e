#pragma once
#include "app/ball/BallAnswerSetup.hpp"

namespace engine {
class Engine;
}

namespace app {

// The answer set the ball draws from and its settings edit: one object for
// the whole run, so it outlives every dialog and the voice-mode scene reload.
// Reach it through `engine().Subsystem<LiveAnswerSet>()` at each use.
class LiveAnswerSet {
 public:
  explicit LiveAnswerSet(engine::Engine&) {}

  BallAnswerSetup answers;
};

}  // namespace app
