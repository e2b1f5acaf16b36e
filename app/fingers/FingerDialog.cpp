#include "app/fingers/FingerDialog.hpp"

#include <cmath>

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/core/Context.hpp"
#include "app/core/ShownResult.hpp"
#include "app/core/Vibration.hpp"
#include "app/fingers/FingerPlace.hpp"
#include "app/localisation/CompositeFormat.hpp"
#include "app/localisation/Term.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace app {
namespace {

// A curve that gives no positive wait would never let a selection end; a
// frame is the shortest step that still shows.
constexpr float kShortestStep = 1.0f / 60.0f;
constexpr float kCalmWaitShare = 0.2f;

// The chosen finger by its order of placing: "the second finger placed" up to
// the tenth, then by number.
constexpr int kNamedPlaces = 10;
constexpr const char* kPlaceTermPrefix = "fingers_chosen_";
constexpr const char* kNumberedPlaceTerm = Term("fingers_chosen_n");

}  // namespace

void FingerDialog::Start() {
  Dialog::Start();
  if (engine::Button* button = _startButton.get()) {
    _startListener = button->onClick.Connect(this, &FingerDialog::OnStartClick);
    _boundButton = _startButton;
  }
}

void FingerDialog::OnEnable() {
  // Rings are placed at touch positions, which are the canvas's world units
  // only while it is drawn straight over the screen.
  if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>()) {
    _canvas = engine::Ref<engine::Canvas>(canvas);
    _oldMode = canvas->renderMode();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  }
  const bool dark = _setup && _setup->GetDark();
  _common = dark ? _darkCommonColor : _commonColor;
  _highlighted = dark ? _darkHighlightedColor : _highlightedColor;
  _chosen = dark ? _darkChosenColor : _chosenColor;
}

void FingerDialog::OnDisable() {
  if (engine::Canvas* canvas = _canvas.get()) canvas->SetRenderMode(_oldMode);
}

void FingerDialog::OnDestroy() {
  if (engine::Button* button = _boundButton.get()) button->onClick.RemoveAllListeners();
}

std::vector<FingerPlace*> FingerDialog::rings() const {
  std::vector<FingerPlace*> live;
  for (const engine::Ref<FingerPlace>& ring : _curTouches)
    if (FingerPlace* place = ring.get()) live.push_back(place);
  return live;
}

void FingerDialog::AddFinger() {
  if (_started) StopChoose();
  if (engine::GameObject* title = _titleText.get()) title->SetActive(false);
  _touchCount += 1;
  engine::GameObject* object = scene().Instantiate(_touchPrefab, gameObject());
  FingerPlace* ring = object ? object->GetComponent<FingerPlace>() : nullptr;
  if (!ring) {
    // Without a ring the count would run ahead of the rings for good.
    engine::Log::Error("[FingerDialog] the ring template '" + _touchPrefab + "' makes no FingerPlace");
    if (object) scene().Destroy(object);
    _touchCount -= 1;
    return;
  }
  object->SetName("FingerPlace[" + std::to_string(_curTouches.size()) + "]");
  _curTouches.emplace_back(ring);
  ring->StartPlace(_touchCount - 1);
  ring->SetColor(_common);
}

void FingerDialog::RemoveFinger() {
  // A lift with no ring to take (its touch began off the area) changes
  // nothing: the count never drops below the rings.
  if (_curTouches.empty()) return;
  if (_started) StopChoose();
  _touchCount -= 1;
  // Always the newest ring: ring i follows the i-th touch, so the rest move
  // on to the fingers that stay.
  if (FingerPlace* last = _curTouches.back().get()) scene().Destroy(last->gameObject());
  _curTouches.pop_back();
  ColorAll(_common);
}

void FingerDialog::StopChoose() {
  if (_chooseCoroutine) StopRoutine(_chooseCoroutine);
  _chooseCoroutine = {};
  _started = false;
  SetStartInteractable(true);
  // The glow says a selection runs; it must not outlive one that was cut short.
  StopGlow();
}

void FingerDialog::OnStartClick() { _chooseCoroutine = StartRoutine(StartChoose()); }

float FingerDialog::StepWait(float spent) const {
  const float fraction = _chooseTime > 0 ? spent / _chooseTime : 1.0f;
  const float wait = _chooseTime * _switchSpeed.Evaluate(fraction);
  if (std::isfinite(wait) && wait > 0) return wait;
  if (!_badCurveLogged) {
    _badCurveLogged = true;
    engine::Log::Warning("[FingerDialog] the step curve gives no positive wait at " + std::to_string(fraction) +
                 "; stepping every frame there");
  }
  return kShortestStep;
}

engine::Routine FingerDialog::StartChoose() {
  const int startCount = RingCount();
  AnalyticsUtils::AppendFingersTries();
  ColorAll(_common);
  if (RingCount() < _minAmount) co_return;

  if (engine::ParticleSystem* glow = _buttonGlow.get()) glow->Play();
  SetStartInteractable(false);
  _started = true;
  float chooseTime = 0;
  int lastTouchIndex = -1;
  const bool calm = ComfortSettings::ReduceMotion();
  const engine::Input& input = engine().input();
  while (chooseTime < _chooseTime) {
    // Only touches still down count: the finger that released the start
    // button is no resting finger.
    const bool lost = input.touchesDown() != startCount;
    if (lost) StopChoose();
    if (_curTouchIndex < RingCount()) ColorRing(_curTouchIndex, _highlighted);
    if (lastTouchIndex >= 0 && lastTouchIndex < RingCount()) ColorRing(lastTouchIndex, _common);
    Vibration::Vibrate(kStepVibration);
    PlayTick();
    lastTouchIndex = _curTouchIndex;
    if (++_curTouchIndex >= RingCount()) _curTouchIndex = 0;
    // The step that saw the difference is the last, whether or not this
    // routine's handle was stored yet (the first step runs inside the press).
    if (lost) co_return;
    // With motion reduced the same steps come quicker: the selection runs
    // on its own clock, so it stops on the same finger.
    const float wait = StepWait(chooseTime);
    co_await engine::Seconds(calm ? wait * kCalmWaitShare : wait);
    chooseTime += wait;
  }

  if (RingCount() == input.touchesDown()) {
    Vibration::Vibrate(kChosenVibration);
    ColorAll(_chosen);
    if (_curTouchIndex < RingCount()) ColorRing(_curTouchIndex, _highlighted);
    PublishChosen();
  }
  StopGlow();
  SetStartInteractable(true);
  _chooseCoroutine = {};
}

// Ring i follows the i-th finger placed, so the chosen ring names its finger by order.
void FingerDialog::PublishChosen() const {
  ShownResult result;
  result.tool = ShownResult::kFingers;
  result.place = _curTouchIndex + 1;
  result.count = RingCount();
  const auto& localization = engine().Subsystem<engine::Localization>();
  if (result.place <= kNamedPlaces) {
    result.term = std::string(kPlaceTermPrefix) + std::to_string(result.place);
    result.text = localization.Translate(result.term);
  } else {
    result.text = CompositeFormat::Format(localization.Translate(kNumberedPlaceTerm), {std::int64_t{result.place}});
  }
  result.speech = result.text;
  result.Publish();
}

void FingerDialog::ColorRing(int index, const engine::Color& color) {
  if (index < 0 || index >= RingCount()) return;
  if (FingerPlace* ring = _curTouches[static_cast<std::size_t>(index)].get()) ring->SetColor(color);
}

void FingerDialog::ColorAll(const engine::Color& color) {
  for (int i = 0; i < RingCount(); ++i) ColorRing(i, color);
}

void FingerDialog::PlayTick() {
  SoundPlayer* player = Context::SoundPlayer();
  if (!player) return;
  if (engine::AudioSource* source =
          player->PlaySound(kTickSound, AudioMixerController::MasterMixerGroup::SFX, kTickVolume))
    source->SetTime(kTickStart);
}

void FingerDialog::SetStartInteractable(bool interactable) {
  if (engine::Button* button = _startButton.get()) button->SetInteractable(interactable);
}

void FingerDialog::StopGlow() {
  if (engine::ParticleSystem* glow = _buttonGlow.get()) glow->Stop();
}

}  // namespace app
