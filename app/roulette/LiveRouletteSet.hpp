#pragma once
#include "app/roulette/RouletteVariants.hpp"

namespace engine {
class Engine;
}

namespace app {

// The user's wheels: one set for the whole run, shared by the wheel, its
// editor and the list of wheels, so a change made by one is seen by the
// others at once. Reach it through `engine().Subsystem<LiveRouletteSet>()`
// at each use.
class LiveRouletteSet {
 public:
  explicit LiveRouletteSet(engine::Engine&) {}

  RouletteVariants wheels;
};

}  // namespace app
