#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// The fixed steps of every frame, in the order they run. A subsystem adds its
// per-frame work to the phase it belongs to, so the order of a frame never
// depends on which subsystem happened to be made first.
enum class FramePhase : std::uint8_t {
  Input,             // the backend's events, the microphone, stop requests
  ScriptCommands,    // the script's commands that are due, and the lifting of scripted taps
  PointerEvents,     // the UI lays itself out and hands the frame's pointer events to the event system
  Start,             // Start of components that have not started yet
  Update,            // Update of every active component
  Routines,          // routines waiting for time or for the next frame
  Tweens,            // tweens and sequences
  Animation,         // animation systems that run after the tweens
  UiLayout,          // the UI lays itself out again, for what this frame changed
  Audio,             // the mix for the frame, and speech that finished synthesising
  Render,            // drawing and presenting
  EndOfFrame,        // routines waiting for the end of the frame
  DestroysAndLoads,  // deferred destroys, then a pending scene load
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::DestroysAndLoads) + 1;

inline constexpr std::array<FramePhase, kFramePhaseCount> kFramePhases{
    FramePhase::Input,    FramePhase::ScriptCommands, FramePhase::PointerEvents, FramePhase::Start,
    FramePhase::Update,   FramePhase::Routines,       FramePhase::Tweens,        FramePhase::Animation,
    FramePhase::UiLayout, FramePhase::Audio,          FramePhase::Render,        FramePhase::EndOfFrame,
    FramePhase::DestroysAndLoads,
};

// One piece of work added to a phase (Engine::AddFrameStep), kept to remove it.
struct FrameStep {
  FramePhase phase = FramePhase::Input;
  std::uint64_t id = 0;
};

constexpr std::string_view ToString(FramePhase phase) {
  constexpr std::array<std::string_view, kFramePhaseCount> names{
      "input",     "script commands", "pointer events", "start",  "update",       "routines",           "tweens",
      "animation", "ui layout",       "audio",          "render", "end of frame", "destroys and loads",
  };
  return names[static_cast<std::size_t>(phase)];
}

}  // namespace engine
