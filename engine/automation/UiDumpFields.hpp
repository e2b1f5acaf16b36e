#pragma once
#include "engine/automation/StateDump.hpp"

namespace engine {

class GameObject;

// The UI's fields of one object in a state dump: rect (screen pixels, origin
// top left, as screenshots are), text, color, sprite, interactable, isOn,
// value, fillAmount; only those that apply.
void WriteUiDumpFields(const GameObject& object, StateDump::Json& entry);

}  // namespace engine
