#pragma once

namespace engine {

class Backend;
class Engine;
class ScriptRunner;

// Runs frames until the engine is asked to quit: the backend's events go in
// with the input phase, the script's due commands with the script phase, and
// the backend paces the frames. Returns the exit code: 0, or 1 when the
// script failed.
int RunMainLoop(Engine& engine, Backend& backend, ScriptRunner* script);

}  // namespace engine
