/*
 * Builds the wheel from the current wheel's rows, turns it to a drawn angle and announces the
 * winner. A press goes through CheckStartWheel to StartWheel, directly on the first turn after a
 * build and through CAN_START_ROULETTE on later ones. When the turn ends, CompleteTurn sends
 * ROULETTE_STOPPED and publishes the result, and ROULETTE_COMPLETE then frees the button or
 * rebuilds the wheel without its winner. _spinning and _winnerLeaves block presses in between, and
 * _sectorRows leads from a sector back to its row in the set.
 */
#include "app/roulette/RouletteDialog.hpp"

#include "app/audio/SoundPlayer.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/core/Context.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/ShownResult.hpp"
#include "app/core/StaticMethods.hpp"
#include "app/localisation/Term.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteElement.hpp"
#include "app/roulette/RouletteSpin.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/WheelElimination.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/Random.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

constexpr const char* kNoRowsHint = Term("roulette_no_rows");
constexpr const char* kNoWheelsHint = Term("roulette_no_wheels");
constexpr const char* kOneLeftHint = Term("roulette_one_left");

using Group = AudioMixerController::MasterMixerGroup;

}  // namespace

RouletteVariants& RouletteDialog::Setup() const { return engine().Subsystem<LiveRouletteSet>().wheels; }

std::vector<RouletteElement*> RouletteDialog::elements() const {
  std::vector<RouletteElement*> live;
  for (const auto& element : _elements)
    if (RouletteElement* e = element.get()) live.push_back(e);
  return live;
}

void RouletteDialog::Start() {
  if (engine::Button* settings = _settingsButton.get()) settings->onClick.Connect(this, &RouletteDialog::ShowSettings);
  if (engine::Button* start = _startButton.get()) start->onClick.Connect(this, &RouletteDialog::CheckStartWheel);
  Dialog::Start();
  // The set has to be opened before the first build, which reads it through Setup().
  RouletteUtils::OpenRouletteSet(Setup(), _defaultSetup);
  CreateRoulette();
}

// Listening is tied to being enabled, so every listener added here needs its counterpart in
// OnDisable. REBUILD_ROULETTE comes from the editor's create button.
void RouletteDialog::OnEnable() {
  library::Messenger::AddListener(Messages::ROULETTE_COMPLETE, this, &RouletteDialog::SetInteractable);
  library::Messenger::AddListener(Messages::CAN_START_ROULETTE, this, &RouletteDialog::StartWheel);
  library::Messenger::AddListener(Messages::REBUILD_ROULETTE, this, &RouletteDialog::CreateRoulette);
}

void RouletteDialog::OnDisable() {
  library::Messenger::RemoveListener(Messages::ROULETTE_COMPLETE, this, &RouletteDialog::SetInteractable);
  library::Messenger::RemoveListener(Messages::CAN_START_ROULETTE, this, &RouletteDialog::StartWheel);
  library::Messenger::RemoveListener(Messages::REBUILD_ROULETTE, this, &RouletteDialog::CreateRoulette);
  // Leaving mid-spin: no result comes, and the spin's sound does not play on
  // after the tool that made it.
  AbandonSpin();
}

void RouletteDialog::OnDestroy() {
  if (engine::Transform* wheel = _wheel.get()) {
    auto& tweens = engine().Subsystem<engine::TweenManager>();
    tweens.PauseTweensOf(engine::Ref<engine::Object>(wheel));
    tweens.KillTweensOf(engine::Ref<engine::Object>(wheel), false);
  }
}

void RouletteDialog::ShowSettings() {
  if (auto* container = scene().FindObjectOfType<BallDialogsContainer>()) {
    container->ShowRouletteSettings();
  } else {
    engine::Log::Error("[RouletteDialog] the scene has no dialogs container for the roulette settings");
  }
}

// The turn is killed without completing, so its callback cannot announce a winner; then the sound
// and the spinning flag are cleared.
void RouletteDialog::AbandonSpin() {
  if (engine::Transform* wheel = _wheel.get())
    engine().Subsystem<engine::TweenManager>().KillTweensOf(engine::Ref<engine::Object>(wheel), false);
  EndSpin();
}

// Shared by a finished and an abandoned turn. It also runs when nothing is spinning, because every
// build begins with AbandonSpin, so it must cope with empty handles.
void RouletteDialog::EndSpin() {
  _spinSoundFade.Kill(false);
  _spinSoundFade = {};
  if (_spinSoundStop) StopRoutine(_spinSoundStop);
  _spinSoundStop = {};
  if (engine::AudioSource* source = _spinSound.get()) source->Stop();
  _spinSound = {};
  _spinning = false;
}

// Runs at the start, on REBUILD_ROULETTE and after a winner has left. A running turn is abandoned
// first, since its drawn winner refers to the sectors about to go.
void RouletteDialog::CreateRoulette() {
  AbandonSpin();
  if (engine::Transform* wheel = _wheel.get()) wheel->SetLocalEulerAngles({0, 0, 0});
  // Lets the next press spin at once instead of waiting for CAN_START_ROULETTE.
  _firstTurn = true;
  for (const auto& element : _elements) {
    if (RouletteElement* e = element.get()) {
      // Off at once, so its tweens and listeners end before anything else runs.
      e->gameObject()->SetActive(false);
      scene().Destroy(e->gameObject());
    }
  }
  _elements.clear();
  _sectorRows.clear();
  _winnerLeaves = false;
  _curAmount = 0;

  RouletteVariants& setup = Setup();
  const bool hasWheel = setup.GetRouletteCount() > 0;
  engine::Transform* wheel = _wheel.get();
  if (hasWheel && wheel) {
    const int wheelId = RouletteUtils::GetLastRouletteId();
    const RouletteSetup& current = setup.GetRoulette(wheelId);
    const auto& rows = current.GetRouletteContent();
    const auto& elimination = engine().Subsystem<WheelElimination>();
    const auto onWheel = [&](int row) {
      return rows[row].Active && !elimination.SitsOut(wheelId, row, rows[row].Text);
    };
    // The rows are counted before any sector is made, because each sector needs the total for its
    // angle and share. Five rows give a step of 72 degrees and a fill of 0.2; with none, both stay
    // zero and no division takes place.
    int n = 0;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) n += onWheel(row) ? 1 : 0;
    _curAmount = n;
    const float step = n > 0 ? 360.0f / static_cast<float>(n) : 0.0f;
    const float fill = n > 0 ? 1.0f / static_cast<float>(n) : 0.0f;
    for (int rowIndex = 0; rowIndex < static_cast<int>(rows.size()); ++rowIndex) {
      if (!onWheel(rowIndex)) continue;
      const RouletteElementContent& row = rows[rowIndex];
      engine::GameObject* object = scene().Instantiate(_elementPrefab, wheel->gameObject());
      RouletteElement* element = object ? object->GetComponent<RouletteElement>() : nullptr;
      if (!element) {
        engine::Log::Error("[RouletteDialog] the sector template '" + _elementPrefab + "' gives no RouletteElement");
        if (object) scene().Destroy(object);
        continue;
      }
      const int i = static_cast<int>(_elements.size());
      object->SetName(_elementPrefab + "[" + std::to_string(i) + "]");
      _elements.emplace_back(element);
      // Grows in step with _elements: if row 1 of four is off, sectors 0, 1 and 2 hold rows 0, 2
      // and 3.
      _sectorRows.push_back(rowIndex);
      element->SetElement(row.Color, row.Text, step * static_cast<float>(i), fill, i, n,
                          _defaultSetup.ContainsTerm(row.Text));
    }
  }
  ShowTitle(hasWheel);
  // Whatever the last wheel was doing, the new one can be spun.
  SetInteractable();
}

// Chooses between a hint that there is nothing to spin, a hint that one sector is left, and the
// wheel's name. A hint goes through the title's Localize if it has one, otherwise it is translated
// once and set as plain text.
void RouletteDialog::ShowTitle(bool hasWheel) {
  engine::Text* title = _titleText.get();
  if (!title) return;
  engine::Localize* localize = title->gameObject()->GetComponent<engine::Localize>();
  if (!hasWheel || _curAmount == 0) {
    // Nothing to spin: say where the rows come from, in the current language.
    const char* hint = hasWheel ? kNoRowsHint : kNoWheelsHint;
    if (localize) {
      localize->SetTerm(hint);
    } else {
      title->SetText(engine().Subsystem<engine::Localization>().Translate(hint));
    }
    return;
  }
  // One sector is not enough for this hint: a wheel with a single row on and nobody sitting out
  // shows its name and can still be spun.
  if (_curAmount == 1 && engine().Subsystem<WheelElimination>().AnySitOut(RouletteUtils::GetLastRouletteId())) {
    // The others sat out: one sector left has nothing to decide.
    if (localize) {
      localize->SetTerm(kOneLeftHint);
    } else {
      title->SetText(engine().Subsystem<engine::Localization>().Translate(kOneLeftHint));
    }
    return;
  }
  // The term is cleared before the name is written, so the binding does not keep a hint from an
  // earlier build.
  if (localize) localize->SetTerm({});
  const std::string& name = Setup().GetRoulette(RouletteUtils::GetLastRouletteId()).GetRouletteName();
  title->SetText(_defaultSetup.ContainsTerm(name) ? engine().Subsystem<engine::Localization>().Translate(name) : name);
}

// _winnerLeaves covers the time between the stop and the rebuild, when _spinning is already false
// but the winner's sector is still sliding out.
void RouletteDialog::CheckStartWheel() {
  // A wheel without sectors has nothing to spin; the button stays as it is.
  if (_curAmount == 0 || _spinning || _winnerLeaves) return;
  if (_curAmount == 1 && engine().Subsystem<WheelElimination>().AnySitOut(RouletteUtils::GetLastRouletteId())) return;
  library::Messenger::Broadcast(Messages::ROULETTE_START);
  SetStartInteractable(false);
  // On later turns the spin comes through the CAN_START_ROULETTE listener instead.
  if (_firstTurn) StartWheel();
}

void RouletteDialog::StartWheel() {
  engine::Transform* wheel = _wheel.get();
  // Checked again because the message can arrive without a press having passed CheckStartWheel.
  if (_curAmount == 0 || _spinning || !wheel) return;
  AnalyticsUtils::AppendRouletteTries();

  // With motion reduced the same spin is over in about a second.
  const float turnTime = ComfortSettings::ReduceMotion() ? kCalmTurnTime : _turnTime;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  SoundPlayer* player = Context::SoundPlayer();
  // Without a player or a source the wheel turns silently; nothing below depends on the sound.
  if (engine::AudioSource* source = player ? player->PlaySound(kSpinSound, Group::SFX, kSoundVolume) : nullptr) {
    source->SetTime(kSpinSoundStart);
    _spinSound = engine::Ref<engine::AudioSource>(source);
    // The fade has the same length and easing as the turn, so the sound dies away as the wheel
    // slows.
    _spinSoundFade = tweens.Property(_spinSound, &engine::AudioSource::volume, &engine::AudioSource::SetVolume, 0.0f,
                                     turnTime)
                         .SetEase(_wheelEase);
    // Stops the source once the turn time is over, even if the turn's own callback has not come
    // yet. It clears its handle so that EndSpin does not stop a routine that has already run.
    _spinSoundStop = StartRoutine(StaticMethods::DelayedFunction(turnTime, [self = engine::Ref<RouletteDialog>(this)] {
      RouletteDialog* dialog = self.get();
      if (!dialog) return;
      if (engine::AudioSource* playing = dialog->_spinSound.get()) playing->Stop();
      dialog->_spinSoundStop = {};
    }));
  }
  _firstTurn = false;
  _spinning = true;

  // The result is settled before the wheel moves: the angle is drawn and the winner worked out
  // from it with the same sector count. The animation just shows it.
  _endAngle = RouletteSpin::DrawEndAngle(engine().random(), _curAmount, _turns);
  _endPlace = CalculateWinnerId(_endAngle);
  // Beyond360 keeps the full turns contained in the end angle instead of taking the shortest way
  // to it.
  tweens.LocalRotate(engine::Ref<engine::Transform>(wheel), {0, 0, _endAngle}, turnTime, engine::RotateMode::Beyond360)
      .SetEase(_wheelEase)
      .OnComplete([self = engine::Ref<RouletteDialog>(this)] {
        RouletteDialog* dialog = self.get();
        if (!dialog) return;
        // The spin is closed before the result goes out, so listeners to ROULETTE_STOPPED find the
        // dialog no longer spinning.
        dialog->EndSpin();
        if (SoundPlayer* sounds = Context::SoundPlayer()) sounds->PlaySound(kStopSound, Group::SFX, kSoundVolume);
        dialog->CompleteTurn(dialog->_endPlace);
      });
}

int RouletteDialog::CalculateWinnerId(float endAngle) const { return RouletteSpin::CalculateWinnerId(endAngle, _curAmount); }

// With elimination on and more than one sector left, the winner is recorded as sitting out and
// _winnerLeaves makes the next SetInteractable rebuild the wheel. A last remaining sector is not
// eliminated.
void RouletteDialog::CompleteTurn(int endId) {
  library::Bundle bundle;
  // Decided before the sectors hear of the win: the winner's slide ends in ROULETTE_COMPLETE.
  if (WheelElimination::IsOn(engine().preferences()) && _curAmount > 1 && endId >= 0 &&
      endId < static_cast<int>(_sectorRows.size())) {
    const int wheelId = RouletteUtils::GetLastRouletteId();
    const auto& rows = Setup().GetRoulette(wheelId).GetRouletteContent();
    // endId is a sector position, so it is turned into a row first: with sectors holding rows 0, 2
    // and 3, endId 1 means row 2.
    const int row = _sectorRows[endId];
    // The rows are read afresh from the live set, which may have become shorter since the sectors
    // were built; a row past its end is not recorded.
    if (row < static_cast<int>(rows.size())) engine().Subsystem<WheelElimination>().SitOut(wheelId, row, rows[row].Text);
    _winnerLeaves = true;
  }
  library::Messenger::Broadcast(Messages::ROULETTE_STOPPED, bundle.Set("id", endId));
  PublishWinner(endId);
}

// The winner as its sector shows it: a built-in row translated, a user's row as typed.
void RouletteDialog::PublishWinner(int endId) const {
  // Matched by the sector's own id, and sectors already destroyed are passed over. Without a
  // matching sector or its label nothing is published.
  const RouletteElement* winner = nullptr;
  for (const auto& element : _elements)
    if (const RouletteElement* e = element.get(); e && e->id() == endId) winner = e;
  const engine::Text* label = winner ? winner->_text.get() : nullptr;
  if (!label) return;
  ShownResult result;
  result.tool = ShownResult::kRoulette;
  result.text = label->text();
  if (const auto* localize = label->gameObject()->GetComponent<engine::Localize>()) result.term = localize->term();
  result.speech = result.text;
  if (const engine::Text* title = _titleText.get()) result.wheel = title->text();
  result.value = endId;
  result.count = _curAmount;
  result.Publish();
}

// Handles ROULETTE_COMPLETE and is also the last step of CreateRoulette. The two do not call each
// other endlessly, because CreateRoulette clears _winnerLeaves before it comes back here, and that
// second call frees the button.
void RouletteDialog::SetInteractable() {
  if (_winnerLeaves) {
    // The winner has slid out: the wheel comes back without it, ready to spin.
    CreateRoulette();
    return;
  }
  SetStartInteractable(true);
}

void RouletteDialog::SetStartInteractable(bool interactable) {
  engine::Button* start = _startButton.get();
  if (!start) return;
  start->SetInteractable(interactable);
  if (auto* image = start->gameObject()->GetComponent<engine::Image>())
    image->SetSprite(interactable ? _startSprite : _startOffSprite);
}

}  // namespace app
