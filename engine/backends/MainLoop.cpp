/*
 * Hooks the backend's events and the script's commands into the engine as frame steps, runs frames
 * until a quit is requested, then unhooks both.
 */
#include "engine/backends/MainLoop.hpp"

#include "engine/automation/ScriptRunner.hpp"
#include "engine/backends/Backend.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

int RunMainLoop(Engine& engine, Backend& backend, ScriptRunner* script) {
  const FrameStep events = engine.AddFrameStep(FramePhase::Input, [&] { backend.PumpEvents(engine); });
  const FrameStep commands = engine.AddFrameStep(FramePhase::ScriptCommands, [&] {
    if (script) script->RunDue(engine);
  });
  while (!engine.quitRequested()) engine.RunFrame(backend.NextFrameDelta(engine));
  // The steps capture by reference, including this call's own script parameter, so they must not
  // outlive the call.
  engine.RemoveFrameStep(events);
  engine.RemoveFrameStep(commands);
  return script && script->failed() ? 1 : 0;
}

}  // namespace engine
