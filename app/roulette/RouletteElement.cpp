/*
 * Lays out one sector of a wheel and animates it around a spin. SetElement sizes and places the
 * label, colours and turns the disc, and starts listening for results, but only if OnEnable has
 * already found the sector on the tool's wheel. Win then slides the matching sector out or fades
 * the label of another, and Rescale undoes this at the next start. _moved, set when the slide
 * ends, tells Rescale which of the two to undo. The sector that slid out sends the messages that
 * end each phase.
 */
#include "app/roulette/RouletteElement.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/roulette/RouletteDialog.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Room kept free at the rim and around the hub the wheel draws on its centre.
constexpr float kRimReach = 0.47f;
constexpr float kHubReach = 0.09f;
constexpr float kLineHeight = 0.11f;
// Leaves a tenth of the wedge's width free, so words don't touch the sector borders.
constexpr float kWedgeUse = 0.9f;

}  // namespace

// With height 310, r is 100. Four sectors (fill 0.25) take the across branch: the rim allows a
// half width of about 86.8, the wedge 82.95 * tan 45° * 0.9 = 74.7, so the label is about 149.3 by
// 34.1. Ten sectors run along the radius: about 91.4 long and 31.8 high.
engine::Vector2 RouletteElement::LabelSize(float fill, int count, float height) {
  const float r = height / kLabelRadiusDivisor;
  const float halfAngle = kPi * std::clamp(fill, 0.0f, 1.0f);
  // Half the width the wedge offers at a distance from the centre; a sector of
  // half a turn or more has no sides to keep to.
  const auto wedgeHalfWidth = [&](float distance) {
    // From a quarter turn of half angle on, the tangent blows up or turns negative; height is
    // large enough that the rim limit decides instead.
    return halfAngle >= kPi / 2 ? height : distance * std::tan(halfAngle) * kWedgeUse;
  };
  if (count >= 1 && count <= kMaxAcrossCount) {
    const float lineHeight = kLineHeight * height;
    const float rim = kRimReach * height, outer = r + lineHeight / 2;
    // Half the rim's chord at the label's outer edge, where its corners come closest to the rim.
    const float byRim = std::sqrt(std::max(0.0f, rim * rim - outer * outer));
    return {2 * std::min(byRim, wedgeHalfWidth(r - lineHeight / 2)), lineHeight};
  }
  // The label is centred on r, so the shorter of the ways to rim and hub limits both halves.
  const float halfLength = std::min(kRimReach * height - r, r - kHubReach * height);
  // Measured at the inner end, where the wedge is narrowest.
  const float across = 2 * wedgeHalfWidth(r - halfLength);
  return {2 * halfLength, std::min(kLineHeight * height, across)};
}

bool RouletteElement::OnTheToolsWheel() const { return gameObject()->GetComponentInParent<RouletteDialog>() != nullptr; }

void RouletteElement::OnEnable() {
  // Kept in a field so that OnDisable removes just what was added, whatever the parent is by then.
  _followsSpins = OnTheToolsWheel();
  if (_followsSpins) library::Messenger::AddListener(Messages::ROULETTE_START, this, &RouletteElement::Rescale);
}

void RouletteElement::OnDisable() {
  if (_followsSpins) library::Messenger::RemoveListener(Messages::ROULETTE_START, this, &RouletteElement::Rescale);
  if (_listening) library::Messenger::RemoveListener(Messages::ROULETTE_STOPPED, this, &RouletteElement::Win);
  _followsSpins = false;
  // After this the sector hears results again only once SetElement is called anew.
  _listening = false;
  // A sector taken off the wheel mid-animation must not announce anything.
  StopAnimations();
}

void RouletteElement::StopAnimations() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.KillTweensOf(engine::Ref<engine::Object>(transform()), false);
  if (engine::Text* label = _text.get()) tweens.KillTweensOf(engine::Ref<engine::Object>(label), false);
}

void RouletteElement::SetElement(const engine::Color& color, const std::string& message, float rotation, float fill,
                                 int id, int count, bool term) {
  if (engine::Text* label = _text.get()) {
    engine::Localize* localize = label->gameObject()->GetComponent<engine::Localize>();
    if (term && localize) {
      localize->SetTerm(message);
    } else {
      if (localize) localize->SetTerm({});
      label->SetText(message);
    }
    auto* labelRect = static_cast<engine::RectTransform*>(label->transform());
    const auto* ownRect = static_cast<const engine::RectTransform*>(transform());
    const float height = ownRect->size().y;
    const float r = height / kLabelRadiusDivisor;
    const bool across = count >= 1 && count <= kMaxAcrossCount;
    // 180 * fill is the sector's middle in degrees, half of its 360 * fill; a quarter sector gives
    // 45, or 135 across. The wheel rotation is left out here and applied to the whole sector
    // below.
    labelRect->SetLocalEulerAngles({0, 0, 180 * fill + (across ? 90.0f : 0.0f)});
    labelRect->SetSizeDelta(LabelSize(fill, count, height));
    labelRect->SetAnchoredPosition({r * std::cos(kPi * fill), r * std::sin(kPi * fill)});
    label->bestFit = true;
    label->maxSize = kLabelMaxSize;
    label->minSize = kLabelMinSize;
    // Light text would vanish on a white sector. Alpha is ignored in the test, and the label keeps
    // its own, since the fades work through it.
    if (color.r == _whiteColor.r && color.g == _whiteColor.g && color.b == _whiteColor.b)
      label->SetColor(_darkTextColor.WithAlpha(label->color().a));
  }
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    image->SetColor(color);
    image->SetFillAmount(fill);
  }
  transform()->SetLocalEulerAngles({0, 0, rotation});
  _id = id;
  // SetElement may run repeatedly on one sector; the flag keeps it to a single subscription.
  if (_followsSpins && !_listening) {
    library::Messenger::AddListener(Messages::ROULETTE_STOPPED, this, &RouletteElement::Win);
    _listening = true;
  }
}

void RouletteElement::Win(library::Bundle& bundle) {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  if (bundle.Get<int>("id") == _id) {
    engine::Vector3 out{};
    if (engine::Text* label = _text.get()) {
      const engine::Vector3 toLabel = label->transform()->position() - transform()->position();
      const float length = toLabel.Magnitude();
      // Scales the direction to kWinDistance: a label 100 units away gives a factor of 0.3. At
      // zero length the offset stays zero, yet the tween still runs and reports completion.
      if (length > 0) out = toLabel * (kWinDistance / length);
    }
    tweens.Move(engine::Ref<engine::Transform>(transform()), transform()->position() + out, kWinTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = engine::Ref<RouletteElement>(this)] {
          if (RouletteElement* element = self.get()) {
            element->_moved = true;
            library::Messenger::Broadcast(Messages::ROULETTE_COMPLETE);
          }
        });
  } else if (engine::Text* label = _text.get()) {
    tweens.FadeProperty(engine::Ref<engine::Text>(label), &engine::Text::color, &engine::Text::SetColor, 0.0f, kWinTime)
        .SetEase(engine::Ease::OutQuad);
  }
}

void RouletteElement::Rescale() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // A sector that stayed in place only gets its label back and reports nothing; the returning
  // winner alone announces that a spin can start.
  if (!_moved) {
    if (engine::Text* label = _text.get())
      tweens.FadeProperty(engine::Ref<engine::Text>(label), &engine::Text::color, &engine::Text::SetColor, 1.0f,
                          kRescaleTime)
          .SetEase(engine::Ease::OutQuad);
    return;
  }
  // The local origin is the resting place, so the way back needs no stored start position.
  tweens.LocalMove(engine::Ref<engine::Transform>(transform()), {0, 0, 0}, kRescaleTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self = engine::Ref<RouletteElement>(this)] {
        if (RouletteElement* element = self.get()) {
          element->_moved = false;
          library::Messenger::Broadcast(Messages::CAN_START_ROULETTE);
        }
      });
}

}  // namespace app
