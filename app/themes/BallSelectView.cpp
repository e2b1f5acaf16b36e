/*
 * Shows one theme on a card and lets its button make that theme the current one. Initialize
 * redraws the whole card from _name, _type and the current theme, and it runs on waking, on a new
 * element, after applying and on either theme message. That is how a card loses its applied look
 * when another theme is chosen.
 */
#include "app/themes/BallSelectView.hpp"

#include "app/core/Messenger.hpp"
#include "app/localisation/Term.hpp"
#include "app/core/Messages.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/base/Log.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void BallSelectView::Awake() { Initialize(); }

void BallSelectView::OnEnable() {
  // The flag keeps a repeated call from adding the listeners twice.
  if (subscribed_) return;
  library::Messenger::AddListener(Messages::THEME_CHANGED, this, &BallSelectView::Initialize);
  library::Messenger::AddListener(Messages::COIN_THEME_CHANGED, this, &BallSelectView::Initialize);
  subscribed_ = true;
}

void BallSelectView::OnDisable() {
  if (!subscribed_) return;
  library::Messenger::RemoveListener(Messages::THEME_CHANGED, this, &BallSelectView::Initialize);
  library::Messenger::RemoveListener(Messages::COIN_THEME_CHANGED, this, &BallSelectView::Initialize);
  subscribed_ = false;
}

void BallSelectView::SetElement(PurchaseName type) {
  _name = type;
  Initialize();
}

// Safe to repeat, because it starts by clearing the button's listeners; otherwise each redraw
// would add another ApplyTheme to a click. This also removes listeners that others have put on the
// button.
void BallSelectView::Initialize() {
  engine::Button* button = _actionButton.get();
  if (button) button->onClick.RemoveAllListeners();
  if (!_themesSetup) {
    engine::Log::Warning("[BallSelectView] '" + gameObject()->name() + "' has no theme catalogue");
    return;
  }
  if (engine::Localize* name = _ballName.get()) name->SetTerm(_themesSetup->GetNameKey(_name));
  if (engine::Image* image = _ballImage.get()) image->SetSprite(_themesSetup->GetSmallImage(_name));
  if (!button) return;
  button->gameObject()->SetActive(true);
  // Undoes the disabled state that an earlier pass may have left while this theme was current.
  button->SetInteractable(true);

  const bool coin = _type == ElementType::Coin;
  if (coin && !IsCoinTheme(_name)) return;  // a ball theme on a coin card: nothing to apply
  // Coins and balls keep separate current themes, so the card's type decides which one to compare
  // with.
  const PurchaseName current = coin ? ThemeUtils::GetCurrentCoinTheme() : ThemeUtils::GetCurrentTheme();
  engine::Image* look = button->gameObject()->GetComponent<engine::Image>();
  if (_name == current) {
    button->SetInteractable(false);
    if (look) look->SetSprite(_appliedSprite);
    if (engine::Localize* label = _actionLabel.get()) label->SetTerm(Term("theme_applied"));
    PlaceLabel(true);
    return;
  }
  if (look) look->SetSprite(_selectSprite);
  if (engine::Localize* label = _actionLabel.get()) label->SetTerm(Term("theme_apply"));
  PlaceLabel(false);
  // Reached only when the theme is not the current one, so an applied card has no click action.
  button->onClick.Connect(this, &BallSelectView::ApplyTheme);
}

// Changes only x and width and keeps the label's own y and height. With a centred pivot the right
// edge stays put: 34 + 244 / 2 and 312 / 2 are both 156.
void BallSelectView::PlaceLabel(bool besideTick) {
  engine::Localize* label = _actionLabel.get();
  engine::RectTransform* rect = label ? label->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  rect->SetAnchoredPosition({besideTick ? kLabelBesideTickX : 0.0f, rect->anchoredPosition().y});
  rect->SetSizeDelta({besideTick ? kLabelBesideTickWidth : kLabelCentredWidth, rect->sizeDelta().y});
}

void BallSelectView::ApplyTheme() {
  if (_type == ElementType::Coin) {
    ThemeUtils::SetCurrentCoinTheme(_name);
  } else {
    ThemeUtils::SetCurrentTheme(_name);
  }
  // Redraws this card directly, without relying on a theme message to do it.
  Initialize();
}

}  // namespace app
