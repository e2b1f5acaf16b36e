#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Keeps a dialog card within the room a card may take on any screen shape: below
// the notch, above the bottom menu, at most about nine tenths of the width. A card
// too big for the room shrinks as a whole, so its own layout is kept; one that
// fits keeps its designed size and place. Refitted whenever the room changes, so
// a resized window keeps its cards whole.
class DialogCardFitter : public engine::Component {
 public:
  static constexpr float kWidthShare = 0.91f;
  static constexpr float kMargin = 24;  // canvas units kept clear above the menu and below the top

  float bottomReserve = 0;  // canvas units at the bottom that belong to the menu

  // The uniform scale at which a card of `card` size fits `room`; never above one.
  static float ScaleFor(engine::Vector2 card, engine::Vector2 room);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Fit();

  engine::Vector2 designSize_{};
  engine::Vector2 designPosition_{};
  engine::Vector2 fittedFor_{-1, -1};
  float fittedInset_ = -1;
};

}  // namespace app
