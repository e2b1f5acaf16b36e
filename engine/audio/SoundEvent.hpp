#pragma once
#include <string>

namespace engine {

// One sound that a source started, as the state dump lists it.
struct SoundEvent {
  double t = 0;  // app time
  std::string clip;
  std::string group;
  float volume = 1;
  float position = 0;  // start position in seconds
};

}  // namespace engine
