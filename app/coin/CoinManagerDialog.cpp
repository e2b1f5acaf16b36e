#include "app/coin/CoinManagerDialog.hpp"

#include "app/audio/SoundPlayer.hpp"
#include "app/coin/Coin.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/core/Context.hpp"
#include "app/core/ShownResult.hpp"
#include "app/core/Vibration.hpp"
#include "app/localisation/Term.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"

namespace app {
namespace {

using Group = AudioMixerController::MasterMixerGroup;

constexpr float kCalmTimeShare = 0.35f;
constexpr float kCalmHeightShare = 0.4f;

// Faces of a look that names none: a catalogue entry without them is a slip, not a crash.
constexpr const char* kFirstFaceTerm = Term("coin_face_first");
constexpr const char* kSecondFaceTerm = Term("coin_face_second");

engine::AudioSource* Play(const char* clip, float volume) {
  SoundPlayer* sounds = Context::SoundPlayer();
  return sounds ? sounds->PlaySound(clip, Group::SFX, volume) : nullptr;
}

}  // namespace

engine::Vector3 CoinManagerDialog::SpinEnd(int turns, int side) {
  const float whole = static_cast<float>(turns) * 360.0f;
  return side == 0 ? engine::Vector3{whole + kRestAngle, 360, 0} : engine::Vector3{whole - (180 - kRestAngle), -360, 0};
}

void CoinManagerDialog::Start() {
  Dialog::Start();
  if (engine::Button* play = _play.get()) play->onClick.Connect(this, &CoinManagerDialog::PlayCoin);
  if (engine::Button* gear = _settingsButton.get()) gear->onClick.Connect(this, &CoinManagerDialog::ShowSettings);
  MakeGame();
  _started = true;
}

// Shown again after being hidden: the coin's scene went when it was hidden,
// and a throw cut short by that must not leave the button locked.
void CoinManagerDialog::OnEnable() {
  if (!_started || _game) return;
  MakeGame();
  SetPlayInteractable(true);
}

// Nothing of a throw may reach the user once the tool is left: the throw's
// tweens stop here, not at the end of the frame when the coin goes.
void CoinManagerDialog::OnDisable() {
  KillThrowTweens();
  _throwing = false;
  if (engine::GameObject* game = _game.get()) scene().Destroy(game);
  _game = {};
}

void CoinManagerDialog::OnDestroy() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  for (const engine::Ref<engine::Object>& target :
       {engine::Ref<engine::Object>(_coinObjectTransform), engine::Ref<engine::Object>(_coinShadowTransform)}) {
    if (!target) continue;
    tweens.PauseTweensOf(target);
    tweens.KillTweensOf(target, false);
  }
}

void CoinManagerDialog::KillThrowTweens() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  if (_coinObjectTransform) tweens.KillTweensOf(engine::Ref<engine::Object>(_coinObjectTransform), false);
  if (_coinShadowTransform) tweens.KillTweensOf(engine::Ref<engine::Object>(_coinShadowTransform), false);
}

void CoinManagerDialog::MakeGame() {
  engine::GameObject* game = scene().Instantiate(_coinGame, nullptr);
  if (!game) {
    engine::Log::Error("[CoinManagerDialog] no coin scene '" + _coinGame + "'");
    return;
  }
  game->transform()->SetPosition({0, 0, 0});
  game->transform()->SetRotation(engine::Quaternion::Identity());
  _game = engine::Ref<engine::GameObject>(game);
  engine::GameObject* coin = FindInGame(kCoinTag);
  engine::GameObject* shadow = FindInGame(kShadowTag);
  _coinObject = engine::Ref<engine::GameObject>(coin);
  _coinShadow = engine::Ref<engine::GameObject>(shadow);
  _coinObjectTransform = engine::Ref<engine::Transform>(coin ? coin->transform() : nullptr);
  _coinShadowTransform = engine::Ref<engine::Transform>(shadow ? shadow->transform() : nullptr);
  if (!coin || !shadow || !coin->GetComponent<Coin>())
    engine::Log::Error("[CoinManagerDialog] the coin scene needs an object tagged \"Coin\" with a Coin and one "
                       "tagged \"Shadow\"");
  if (shadow) _shadowStartPos = shadow->transform()->position();
}

// By tag, as the scene would be searched, but this dialog's own coin first:
// a coin scene of a dialog on its way out may still be there this frame.
engine::GameObject* CoinManagerDialog::FindInGame(const std::string& tag) const {
  const std::vector<engine::GameObject*> tagged = scene().FindObjectsWithTag(tag);
  const engine::GameObject* game = _game.get();
  for (engine::GameObject* object : tagged)
    for (const engine::GameObject* up = object; up; up = up->parent())
      if (up == game) return object;
  return tagged.empty() ? nullptr : tagged.front();
}

Coin* CoinManagerDialog::CoinOf() const {
  engine::GameObject* coin = _coinObject.get();
  return coin ? coin->GetComponent<Coin>() : nullptr;
}

void CoinManagerDialog::SetPlayInteractable(bool interactable) {
  if (engine::Button* play = _play.get()) play->SetInteractable(interactable);
}

void CoinManagerDialog::ShowSettings() {
  if (auto* container = scene().FindObjectOfType<BallDialogsContainer>()) {
    container->ShowCoinSettings();
  } else {
    engine::Log::Error("[CoinManagerDialog] the scene has no dialogs container for the coin settings");
  }
}

void CoinManagerDialog::PlayCoin() {
  // The button is locked during a throw; a call from elsewhere keeps the same rule.
  if (_throwing || !_coinObjectTransform || !_coinShadowTransform) return;
  _throwing = true;
  SetPlayInteractable(false);
  ResetCoin();
  FlipCoin();
}

// The coin's place is not reset: a throw starts where the last one ended.
void CoinManagerDialog::ResetCoin() {
  if (engine::Transform* coin = _coinObjectTransform.get()) {
    coin->SetLocalEulerAngles({kRestAngle, 0, 0});
    engine().Subsystem<engine::TweenManager>().LocalRotate(_coinObjectTransform, {kRestAngle, 0, 0}, 0);
  }
  if (Coin* coin = CoinOf()) coin->ResetEffects();
}

void CoinManagerDialog::FlipCoin() {
  AnalyticsUtils::AppendCoinTries();
  engine::Random& random = engine().random();
  Draw draw;
  draw.turns = random.Range(4, 7);
  draw.side = random.Range(0, 2);
  draw.peak = random.Range(2.5f, 3.4f);
  draw.xCoin = random.Range(-0.1f, 0.1f);
  draw.duration = random.Range(0.7f, 1.1f);
  _lastDraw = draw;
  // With motion reduced the same throw is a short low flip of one turn: the
  // face it lands on is the one drawn, only the flight is cut.
  const bool calm = ComfortSettings::ReduceMotion();
  const float duration = calm ? draw.duration * kCalmTimeShare : draw.duration;
  const int turns = calm ? 1 : draw.turns;
  const float peak = calm ? kLandingHeight + (draw.peak - kLandingHeight) * kCalmHeightShare : draw.peak;
  auto state = std::make_shared<Throw>(Throw{duration, draw.xCoin});

  StartRoutine(CoinSound(duration, turns));
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.Rotate(_coinObjectTransform, SpinEnd(turns, draw.side), 2.0 * duration, engine::RotateMode::Beyond360)
      .SetEase(_rotateEase);
  tweens.Move(_coinShadowTransform, _shadowTargetPos, duration).SetEase(_moveEaseUp);
  engine::Ref<CoinManagerDialog> self(this);
  tweens.LocalMove(_coinObjectTransform, {draw.xCoin, peak, 0}, duration)
      .SetEase(_moveEaseUp)
      .OnComplete([self, state] {
        CoinManagerDialog* dialog = self.get();
        if (dialog && dialog->isActiveAndEnabled()) dialog->Top(state);
      });
}

void CoinManagerDialog::Top(const std::shared_ptr<Throw>& state) {
  if (Coin* coin = CoinOf()) coin->SparksEffectCreate();
  Play("record_2", 0.15f);
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  tweens.Move(_coinShadowTransform, _shadowStartPos, state->_duration).SetEase(_moveEaseDown);
  engine::Ref<CoinManagerDialog> self(this);
  tweens.LocalMove(_coinObjectTransform, {state->_xCoin, kLandingHeight, 0}, state->_duration)
      .SetEase(_moveEaseDown)
      .OnComplete([self] {
        CoinManagerDialog* dialog = self.get();
        if (dialog && dialog->isActiveAndEnabled()) dialog->Land();
      });
}

// With sounds off there is no source to move on: the coin lands all the same.
void CoinManagerDialog::Land() {
  if (engine::AudioSource* ring = Play("Sound_coin_2", 0.7f)) ring->SetTime(0.2f);
  if (Coin* coin = CoinOf()) coin->CompleteEffectActive();
  Vibration::Vibrate(30);
  SetPlayInteractable(true);
  _throwing = false;
  PublishFace(_lastDraw.side);
}

void CoinManagerDialog::PublishFace(int side) const {
  ShownResult result;
  result.tool = ShownResult::kCoin;
  const PurchaseName look = ThemeUtils::GetCurrentCoinTheme();
  if (_themes)
    for (const ThemeContent& theme : _themes->themes())
      if (theme.Type == look) result.term = theme.FaceKeys[side == 0 ? 0 : 1];
  if (result.term.empty()) {
    engine::Log::Warning("[CoinManagerDialog] the coin theme " + ToName(look) + " names no faces");
    result.term = side == 0 ? kFirstFaceTerm : kSecondFaceTerm;
  }
  result.text = engine().Subsystem<engine::Localization>().Translate(result.term);
  result.speech = result.text;
  result.value = side;
  result.Publish();
}

engine::Routine CoinManagerDialog::CoinSound(float duration, int turns) {
  const float interval = turns > 0 ? duration / static_cast<float>(turns) : duration;
  for (int i = 0; i < turns; ++i) {
    Play("Sound_coin_1", 0.3f);
    co_await engine::Seconds(interval);
  }
}

}  // namespace app
