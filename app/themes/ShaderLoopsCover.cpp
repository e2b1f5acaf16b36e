/*
 * Turns the covered and uncovered messages into Pause and Play on a list of borrowed sequence
 * pointers.
 */
#include "app/themes/ShaderLoopsCover.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"

namespace app {

void ShaderLoopsCover::Listen(std::initializer_list<engine::Sequence*> loops) {
  // A later call swaps the loops but keeps the existing registration.
  loops_.assign(loops.begin(), loops.end());
  if (!listening_) {
    library::Messenger::AddListener(Messages::TOOL_COVERED, this, &ShaderLoopsCover::OnCovered);
    library::Messenger::AddListener(Messages::TOOL_UNCOVERED, this, &ShaderLoopsCover::OnUncovered);
    listening_ = true;
  }
  // Sent last, so that an answer given during the broadcast finds the listeners and loops in
  // place.
  library::Messenger::Broadcast(Messages::TOOL_COVER_ASKED);
}

void ShaderLoopsCover::Stop() {
  // Lets an owner call Stop before the destructor calls it again.
  if (!listening_) return;
  library::Messenger::RemoveListener(Messages::TOOL_COVERED, this, &ShaderLoopsCover::OnCovered);
  library::Messenger::RemoveListener(Messages::TOOL_UNCOVERED, this, &ShaderLoopsCover::OnUncovered);
  listening_ = false;
}

void ShaderLoopsCover::Hold(bool hold) {
  for (engine::Sequence* loop : loops_) {
    if (!loop->IsActive()) continue;
    if (hold) loop->Pause();
    else loop->Play();
  }
}

}  // namespace app
