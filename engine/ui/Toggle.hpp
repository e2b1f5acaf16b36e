#pragma once
#include "engine/scene/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it while interactable; its graphic (the
// check mark) shows only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies only when the value changes.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  void ShowState();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
