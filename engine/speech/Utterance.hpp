#pragma once
#include <string>

namespace engine {

// One text that was asked to be spoken, as the state dump lists it.
struct Utterance {
  double t = 0;
  std::string text;
  std::string locale;
};

}  // namespace engine
