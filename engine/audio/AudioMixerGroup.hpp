#pragma once
#include <compare>

namespace engine {

// A group of the engine's mixer, by index: a plain value that stays valid for
// as long as the audio system lives. The default value is no group (master).
struct AudioMixerGroup {
  int index = -1;
  bool valid() const { return index >= 0; }
  auto operator<=>(const AudioMixerGroup&) const = default;
};

}  // namespace engine
