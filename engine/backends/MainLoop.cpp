#include "engine/backends/MainLoop.hpp"

#include "engine/automation/ScriptRunner.hpp"
#include "engine/backends/Backend.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

int RunMainLoop(Engine& engine, Backend& backend, ScriptRunner* script) {
  const auto connection = engine.inputPhase.Connect([&] {
    backend.PumpEvents(engine);
    if (script) script->RunDue(engine);
  });
  while (!engine.quitRequested()) engine.RunFrame(backend.NextFrameDelta(engine));
  engine.inputPhase.Disconnect(connection);
  return script && script->failed() ? 1 : 0;
}

}  // namespace engine
