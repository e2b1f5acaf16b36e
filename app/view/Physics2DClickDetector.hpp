#pragma once
#include "engine/scene/Component.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

namespace app {

// Raises OnClick when its 2D object (a BoxCollider2D) is clicked.
class Physics2DClickDetector : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::UiEvent<> OnClick;

  void OnPointerClick(engine::PointerEventData&) override { OnClick.Invoke(); }
};

}  // namespace app
