#pragma once
#include <initializer_list>
#include <vector>

#include "engine/tween/Sequence.hpp"

namespace app {

// A look's endless surface loops rest while a dialog covers the tool, so a
// hidden ball changes nothing and the screen under the dialog stays still;
// paused rather than killed, they go on from where they were once uncovered.
// Loops that have ended or were never made are left alone. Held by the
// component whose loops these are, so the loops outlive it.
class ShaderLoopsCover {
 public:
  ShaderLoopsCover() = default;
  ShaderLoopsCover(const ShaderLoopsCover&) = delete;
  ShaderLoopsCover& operator=(const ShaderLoopsCover&) = delete;
  ~ShaderLoopsCover() { Stop(); }

  // From now on the loops follow the tool's cover; a look put on under its
  // settings dialog starts covered.
  void Listen(std::initializer_list<engine::Sequence*> loops);
  void Stop();

 private:
  void OnCovered() { Hold(true); }
  void OnUncovered() { Hold(false); }
  void Hold(bool hold);

  std::vector<engine::Sequence*> loops_;
  bool listening_ = false;
};

}  // namespace app
