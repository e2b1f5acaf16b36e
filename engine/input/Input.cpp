#include "engine/input/Input.hpp"

namespace engine {

void Input::NewFrame() {
  pressed_.clear();
  released_.clear();
}

void Input::SetKey(const std::string& name, bool down) {
  if (down) {
    if (held_.insert(name).second) pressed_.insert(name);
  } else if (held_.erase(name) != 0) {
    released_.insert(name);
  }
}

}  // namespace engine
