#pragma once

namespace engine {

// How a tween with several loops plays each further loop.
enum class LoopType {
  Restart,      // jump back to the start and play again
  Yoyo,         // play backwards, then forwards again, and so on
  Incremental,  // go on from the end by the same change (sequences restart instead)
};

// How a rotation tween travels to its end angles.
enum class RotateMode {
  Shortest,   // the shortest way to the end orientation
  Beyond360,  // every Euler angle travels its whole difference, e.g. to -2156 through six turns
};

// Which clock drives a tween.
enum class TimeMode {
  Scaled,    // app time: stands still while the time scale is 0
  Unscaled,  // real frame time
};

}  // namespace engine
