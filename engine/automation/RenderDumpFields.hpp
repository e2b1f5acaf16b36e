#pragma once
#include "engine/automation/StateDump.hpp"

namespace engine {

class GameObject;

// The renderer's fields of one object in a state dump: "sprite" (the
// sprite's name) and "color" (RGBA 0..1) of sprite, mesh, sector, particle
// and text renderers.
void WriteRenderDumpFields(const GameObject& object, StateDump::Json& entry);

}  // namespace engine
