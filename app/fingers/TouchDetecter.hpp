#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace app {

class FingerDialog;

// The touch area of the finger chooser: every finger that goes down or up on
// it is told to the finger dialog.
class TouchDetecter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<FingerDialog> _dialog;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace app
