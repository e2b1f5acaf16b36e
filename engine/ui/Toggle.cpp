/*
 * Keeps an on/off state in step with its check graphic and its group. Clicks and setters meet in
 * Set, which stores the state before telling the group, then fires the event.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool value, bool notify) {
  ToggleGroup* group = group_.get();
  if (isOn_ == value) return;
  isOn_ = value;
  ShowState();
  // Only turning on reaches the group, so the toggles it switches off do not call back into it.
  // Their events fire before this one's.
  if (value && group) group->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* group = group_.get();
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowState();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.get()) group->Unregister(this);
}

}  // namespace engine
