#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Clock.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"

namespace engine {

// Runs the routines started on components. A routine runs at once up to its
// first wait, then on the frame steps; it stops without running further when
// its owner leaves the active hierarchy, is destroyed or Stop is called.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const { return entries_.count(handle.id) != 0; }
  std::size_t count() const { return entries_.size(); }

  // The frame's routine step (after Update) and its end-of-frame step.
  void Step() { StepPhase(false); }
  void StepEndOfFrame() { StepPhase(true); }

 private:
  struct Entry {
    Ref<Component> owner;
    std::vector<Routine::Handle> stack;  // innermost child last
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    double until = 0;
    std::uint64_t frame = 0;
    bool suspendedAtEndOfFrame = false;
    bool running = false;
    bool stopRequested = false;
  };

  void StepPhase(bool endOfFrame);
  bool IsReady(const Entry& entry, bool endOfFrame) const;
  void Resume(std::uint64_t id, bool endOfFrame);
  void Discard(std::uint64_t id);

  const Clock& clock_;
  std::map<std::uint64_t, Entry> entries_;
  std::uint64_t lastId_ = 0;
};

}  // namespace engine
