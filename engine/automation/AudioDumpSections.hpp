#pragma once
#include "engine/automation/StateDump.hpp"

namespace engine {

class Engine;

// What a run let be heard, for state dumps: every sound a source started
// ("sounds") and every text asked to be spoken ("speech"), since start.
// Empty lists when the engine never made its audio or speech.
StateDump::Json SoundsDumpSection(Engine& engine);
StateDump::Json SpeechDumpSection(Engine& engine);

}  // namespace engine
