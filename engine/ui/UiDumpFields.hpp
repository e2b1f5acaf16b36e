#pragma once

namespace engine {

// Adds the UI's fields to state dumps: rect (screen pixels, origin top left,
// as screenshots are), text, color, sprite, interactable, isOn, value,
// fillAmount. Safe to call more than once.
void InstallUiDumpFields();

}  // namespace engine
