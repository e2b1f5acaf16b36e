#pragma once
#include <set>
#include <string>

namespace engine {

// The input state of the current frame. Backends and scripts feed it during
// the frame's input phase; components read it in their steps.
class Input {
 public:
  // Forgets what went down or up during the previous frame.
  void NewFrame();

  void SetKey(const std::string& name, bool down);
  bool GetKey(const std::string& name) const { return held_.count(name) != 0; }
  bool GetKeyDown(const std::string& name) const { return pressed_.count(name) != 0; }
  bool GetKeyUp(const std::string& name) const { return released_.count(name) != 0; }

 private:
  std::set<std::string> held_;
  std::set<std::string> pressed_;
  std::set<std::string> released_;
};

}  // namespace engine
