/*
 * Runs coroutines in steps, each routine being an entry with a stack of handles whose top is the
 * innermost child. Start runs a routine to its first wait; StepPhase later resumes those whose
 * wait is over, and Resume records the next wait. Routine code can start or stop routines while it
 * runs, so loops walk a copy of the ids and an executing entry is only marked for removal.
 */
#include "engine/time/RoutineScheduler.hpp"

#include <exception>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
namespace {

// Summed frame times can fall just short: ten frames of 0.1 add up to 0.9999999999999999, and a
// wait of 1 would cost an extra frame.
constexpr double kTimeTolerance = 1e-9;

void DestroyStack(std::vector<Routine::Handle>& stack) {
  // Innermost first: a child's frame may refer to its parent's locals.
  while (!stack.empty()) {
    stack.back().destroy();
    stack.pop_back();
  }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.gameObject()->activeInHierarchy()) {
    Log::Warning("[Routine] not started: '" + owner.gameObject()->name() + "' is inactive");
    return {};
  }
  const std::uint64_t id = ++lastId_;
  Entry& entry = entries_[id];
  entry.owner = Ref<Component>(&owner);
  entry.stack.push_back(routine.Release());
  // The routine runs before Start returns and may already have finished, in which case the handle
  // names no entry and stopping it does nothing.
  Resume(id, false);
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) { Discard(handle.id); }

void RoutineScheduler::StopOwnedBy(const Component& owner) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : entries_)
    if (entry.owner.get() == &owner) ids.push_back(id);
  for (std::uint64_t id : ids) Discard(id);
}

void RoutineScheduler::StopAll() {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : entries_) ids.push_back(id);
  for (std::uint64_t id : ids) Discard(id);
}

void RoutineScheduler::Discard(std::uint64_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  if (it->second.running) {
    // A routine that stops itself: its frame is still executing, so it is
    // destroyed when it next suspends.
    it->second.stopRequested = true;
    return;
  }
  DestroyStack(it->second.stack);
  entries_.erase(it);
}

bool RoutineScheduler::IsReady(const Entry& entry, bool endOfFrame) const {
  using Kind = RoutineWait::Kind;
  const bool laterFrame = clock_.frameCount() > entry.frame;
  switch (entry.kind) {
    case Kind::EndOfFrame:
      // A wait begun in the ordinary phase ends in the same frame; one begun in the end-of-frame
      // phase needs a later frame, or it would repeat at once.
      return endOfFrame && (laterFrame || !entry.suspendedAtEndOfFrame);
    case Kind::NextFrame:
    case Kind::None:
    case Kind::Child:
      return !endOfFrame && laterFrame;
    case Kind::ScaledSeconds:
      return !endOfFrame && laterFrame && clock_.time() + kTimeTolerance >= entry.until;
    case Kind::RealSeconds:
      return !endOfFrame && laterFrame && clock_.unscaledTime() + kTimeTolerance >= entry.until;
  }
  return false;
}

void RoutineScheduler::StepPhase(bool endOfFrame) {
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  // Routines started during this phase are not in the copy, and those stopped meanwhile are
  // skipped by the lookup.
  for (const auto& [id, entry] : entries_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    Component* owner = it->second.owner.get();
    // An inactive owner ends its routines rather than pausing them.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      Discard(id);
      continue;
    }
    if (IsReady(it->second, endOfFrame)) Resume(id, endOfFrame);
  }
}

void RoutineScheduler::Resume(std::uint64_t id, bool endOfFrame) {
  using Kind = RoutineWait::Kind;
  bool finished = false;
  {
    Entry& entry = entries_.at(id);
    entry.running = true;
  }
  while (true) {
    // Re-find each pass: the routine may start others, which grows the map
    // (std::map keeps references valid, but erasure of this entry is deferred).
    Entry& entry = entries_.at(id);
    Routine::Handle top = entry.stack.back();
    top.resume();
    Entry& after = entries_.at(id);
    if (after.stopRequested) break;
    if (top.done()) {
      // The error is taken out first because the promise is destroyed with the frame.
      std::exception_ptr error = top.promise().error;
      top.destroy();
      after.stack.pop_back();
      if (error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          Log::Error(std::string("[Routine] stopped by an error: ") + e.what());
        } catch (...) {
          Log::Error("[Routine] stopped by an unknown error");
        }
        // A child's error is not passed to its parent: the whole stack is discarded.
        finished = true;
        break;
      }
      if (after.stack.empty()) {
        finished = true;
        break;
      }
      continue;  // the parent goes on in the same step
    }
    RoutineWait& wait = top.promise().wait;
    if (wait.kind == Kind::Child) {
      after.stack.push_back(Routine::Handle::from_address(wait.child.address()));
      // The stack now owns the child, so the parent's promise drops its handle; the child starts
      // in this same step.
      wait = {};
      continue;
    }
    after.kind = wait.kind;
    after.frame = clock_.frameCount();
    after.suspendedAtEndOfFrame = endOfFrame;
    // Suspended at time 10 with 2.5 seconds to wait, the routine is due at 12.5 on the clock its
    // wait uses.
    after.until = (wait.kind == Kind::RealSeconds ? clock_.unscaledTime() : clock_.time()) + wait.seconds;
    break;
  }
  Entry& entry = entries_.at(id);
  // Cleared before Discard, which would otherwise only mark the entry again.
  entry.running = false;
  if (finished || entry.stopRequested) Discard(id);
}

}  // namespace engine
