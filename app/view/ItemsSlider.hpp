/*
 * Keeps the wanted state (_expanded) apart from the animated one (_progress), so a slide can be
 * reversed halfway without a jump.
 */
#pragma once
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiEvent.hpp"

namespace app {

// A button that slides a row of items out of itself and back in.
class ItemsSlider : public engine::Component {
 public:
  // Seconds for a full slide; a reversal halfway takes only the part already covered.
  float _animDuration = 0.2f;
  engine::UiEvent<bool> OnExpandChanged;

  void SetButton(engine::Button* button) { _button = button; }
  void SetItems(std::vector<engine::RectTransform*> items);
  bool Expanded() const { return _expanded; }
  void SetExpanded(bool expanded, bool animated);
  float progress() const { return _progress; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlaceItems();

  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<engine::RectTransform>> _items;
  engine::Vector2 _initPosition{};
  // Parallel to _items by index; filled in Start, before the items are moved onto the button.
  std::vector<engine::Vector2> _visiblePositions;
  float _progress = 0;
  // The target, not the arrival: it flips at once and _progress follows.
  bool _expanded = false;
};

}  // namespace app
