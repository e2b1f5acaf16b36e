#pragma once

namespace engine {

class Backend;
class Engine;
class ScriptRunner;

// Runs frames until the engine is asked to quit. Returns the exit code:
// 0, or 1 when the script failed.
int RunMainLoop(Engine& engine, Backend& backend, ScriptRunner* script);

}  // namespace engine
