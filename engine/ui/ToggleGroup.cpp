/*
 * Holds weak references to toggles and switches the others off when one turns on.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
  for (const auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  // Also drops references whose toggle is gone.
  std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t.get() || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Iterates over a copy, since SetIsOn runs listeners that may register or unregister toggles and
  // so change toggles_ midway.
  const auto toggles = toggles_;
  for (const auto& t : toggles)
    if (Toggle* other = t.get(); other && other != toggle) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t.get() && t->isOn(); });
}

}  // namespace engine
