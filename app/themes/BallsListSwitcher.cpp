/*
 * Shows one theme card and slides to its neighbour when an arrow is pressed. Awake picks the
 * starting position and makes the card that _currentElement refers to from then on. Move gives
 * that same card the next theme and slides it in, while a temporary copy carries the old theme out
 * and is then destroyed. The position, the arrow lock and sliding_ are changed together, and a
 * move is refused while sliding_ is set.
 */
#include "app/themes/BallsListSwitcher.hpp"

#include <string>

#include "app/audio/SoundPlayer.hpp"
#include "app/core/Context.hpp"
#include "app/themes/BallSelectView.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"

namespace app {

// Without a catalogue or parent the arrows stay unconnected and _currentElement stays empty, so
// Move returns before it asks the catalogue for anything.
void BallsListSwitcher::Awake() {
  if (!_setup || !_parent) {
    engine::Log::Error("[BallsListSwitcher] '" + gameObject()->name() + "' has no catalogue or card parent");
    return;
  }
  _curBall = StartPosition();
  _currentElement = engine::Ref<BallSelectView>(MakeCard(_curBall));
  if (engine::Button* left = _leftButton.get()) left->onClick.Connect(this, &BallsListSwitcher::MoveLeft);
  if (engine::Button* right = _rightButton.get()) right->onClick.Connect(this, &BallsListSwitcher::MoveRight);
  UpdateArrows();
}

// The picker opens at the current theme. A group list counts positions
// within the group, where the catalogue's sorted position would not fit.
int BallsListSwitcher::StartPosition() const {
  if (_type == BallType::Coin) return _setup->GetCoinId(ThemeUtils::GetCurrentCoinTheme());
  const PurchaseName current = ThemeUtils::GetCurrentTheme();
  if (_type == BallType::NONE) {
    // Only an id inside the list counts: with 10 entries, 0 to 9 pass, while -1 or 10 falls
    // through to the warning and position 0.
    const int sorted = _setup->GetSortedId(current);
    if (sorted >= 0 && sorted < Count()) return sorted;
  } else {
    for (int i = 0; i < Count(); ++i)
      if (_setup->GetBallName(i, _type) == current) return i;
  }
  engine::Log::Warning("[BallsListSwitcher] the current theme " + ToName(current) + " is not in this list");
  return 0;
}

int BallsListSwitcher::Count() const { return _setup->GetBallsCount(_type); }

PurchaseName BallsListSwitcher::ThemeAt(int position) const {
  return _type == BallType::Coin ? _setup->GetCoinName(position) : _setup->GetBallName(position, _type);
}

BallSelectView* BallsListSwitcher::MakeCard(int position) {
  engine::GameObject* card = scene().Instantiate(_contentPrefab, _parent->gameObject());
  BallSelectView* view = card ? card->GetComponent<BallSelectView>() : nullptr;
  if (!view) {
    engine::Log::Error("[BallsListSwitcher] template '" + _contentPrefab + "' makes no BallSelectView");
    return nullptr;
  }
  view->SetElement(ThemeAt(position));
  return view;
}

// No wrap-around: the ends hide their arrow.
void BallsListSwitcher::UpdateArrows() {
  if (engine::Button* left = _leftButton.get()) left->gameObject()->SetActive(_curBall != 0);
  // In a list of 5 the right arrow goes at position 4, as 4 + 1 equals the count; a list of one
  // shows neither arrow.
  if (engine::Button* right = _rightButton.get()) right->gameObject()->SetActive(Count() != _curBall + 1);
}

void BallsListSwitcher::SetArrowsInteractable(bool interactable) {
  if (engine::Button* left = _leftButton.get()) left->SetInteractable(interactable);
  if (engine::Button* right = _rightButton.get()) right->SetInteractable(interactable);
}

void BallsListSwitcher::Move(bool left) {
  BallSelectView* current = _currentElement.get();
  engine::Transform* parent = _parent.get();
  // The arrows are locked during a slide; a call from elsewhere is held to the same rule and the list's ends.
  if (sliding_ || !current || !parent) return;
  const int next = _curBall + (left ? -1 : 1);
  if (next < 0 || next >= Count()) return;

  // Going left from position 3 gives next = 2 and s = 1: with an offset of 800 the new theme
  // enters from centre.x - 800 and the old one leaves towards centre.x + 800.
  const float s = left ? 1.0f : -1.0f;
  if (SoundPlayer* sounds = Context::SoundPlayer())
    sounds->PlaySound("swoosh", AudioMixerController::MasterMixerGroup::SFX, 0.3f);
  SetArrowsInteractable(false);
  sliding_ = true;

  // The copy is made before _curBall changes and placed before the current card jumps aside,
  // because it takes over the old theme and the old place.
  BallSelectView* leaving = MakeCard(_curBall);
  engine::Vector3 centre = parent->position();
  if (leaving) leaving->transform()->SetPosition(current->transform()->position());
  current->transform()->SetPosition({centre.x - s * _offset, centre.y, centre.z});
  _curBall = next;
  current->SetElement(ThemeAt(_curBall));
  UpdateArrows();

  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.LocalMoveX(engine::Ref<engine::Transform>(current->transform()), 0, _moveTime);
  engine::Ref<BallsListSwitcher> self(this);
  auto finish = [self] {
    if (BallsListSwitcher* switcher = self.get()) {
      switcher->sliding_ = false;
      switcher->SetArrowsInteractable(true);
    }
  };
  // With no copy there is no outgoing tween to end the slide, so the lock is released here;
  // otherwise the arrows would stay dead.
  if (!leaving) return finish();
  engine::Ref<engine::GameObject> leavingObject(leaving->gameObject());
  tweens.MoveX(engine::Ref<engine::Transform>(leaving->transform()), centre.x + s * _offset, _moveTime)
      .OnComplete([self, leavingObject, finish] {
        if (BallsListSwitcher* switcher = self.get())
          if (engine::GameObject* card = leavingObject.get()) switcher->scene().Destroy(card);
        finish();
      });
}

}  // namespace app
