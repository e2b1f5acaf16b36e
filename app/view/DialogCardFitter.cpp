/*
 * Awake records the card's designed size and position, and Fit runs then and on each Update,
 * returning early while the parent size and top inset are unchanged. It computes from the recorded
 * design, not the current state, so repeated fits do not compound.
 */
#include "app/view/DialogCardFitter.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

float DialogCardFitter::ScaleFor(engine::Vector2 card, engine::Vector2 room) {
  if (card.x <= 0 || card.y <= 0) return 1;
  // A 1000 x 800 card in a 910 x 1200 room gets the smallest of 1, 0.91 and 1.5, so 0.91.
  const float scale = std::min({1.0f, room.x / card.x, room.y / card.y});
  // A room with no space left still shows the card, tiny, rather than flipping it.
  return std::max(scale, 0.05f);
}

void DialogCardFitter::Awake() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  designSize_ = rect->sizeDelta();
  designPosition_ = rect->anchoredPosition();
  Fit();
}

void DialogCardFitter::Update() { Fit(); }

void DialogCardFitter::Fit() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  engine::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return;
  const engine::Vector2 space = parent->size();
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1;
  const float inset = engine().device().safeAreaTopInset / pixelsPerUnit;
  if (space.x == fittedFor_.x && space.y == fittedFor_.y && inset == fittedInset_) return;
  fittedFor_ = space;
  fittedInset_ = inset;

  // Heights are measured from the parent's middle: a space 2000 high with a reserve of 200 puts
  // the bottom at -776.
  const float bottom = -space.y / 2 + bottomReserve + kMargin;
  const float top = space.y / 2 - inset - kMargin;
  const float scale = ScaleFor(designSize_, {space.x * kWidthShare, top - bottom});
  rect->SetLocalScale({scale, scale, 1});
  const float half = designSize_.y * scale / 2;
  // std::clamp needs its low bound not above the high one, so a card still too tall is centred in
  // the room instead.
  const float y = bottom + half <= top - half ? std::clamp(designPosition_.y, bottom + half, top - half)
                                               : (bottom + top) / 2;
  rect->SetAnchoredPosition({designPosition_.x * scale, y});
}

}  // namespace app
