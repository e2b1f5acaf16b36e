#pragma once
#include <initializer_list>

#include "engine/tween/Sequence.hpp"

namespace app {

// A look's endless surface loops rest while a dialog covers the tool, so a
// hidden ball changes nothing and the screen under the dialog stays still;
// paused rather than killed, they go on from where they were once uncovered.
// Loops that have ended or were never made are left alone.
inline void HoldShaderLoops(std::initializer_list<engine::Sequence*> loops, bool hold) {
  for (engine::Sequence* loop : loops) {
    if (!loop->IsActive()) continue;
    if (hold) loop->Pause();
    else loop->Play();
  }
}

}  // namespace app
