#pragma once

namespace engine {
class Random;
}

namespace app {

// A whole number from `min` to `max`, both included, every value equally
// likely, for any two 32-bit bounds: the width is worked out in 64 bits, so
// neither `max` + 1 nor `max` − `min` can overflow.
class InclusiveDraw {
 public:
  // `max` below `min` gives `min`.
  static int Draw(engine::Random& random, int min, int max);
};

}  // namespace app
