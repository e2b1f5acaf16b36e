#include "app/scene/BallDialogTemplate.hpp"

#include "app/ball/BallChecker.hpp"
#include "app/ball/BallManagerDialog.hpp"
#include "app/core/ShownResult.hpp"
#include "app/scene/BallObjectTemplates.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "app/scene/HistorySheetTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"


namespace app {
namespace {

engine::GameObject* BuildBallDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  // No image: the themed world background and the ball show through.
  engine::GameObject* root = ui.Stretch(parent, "BallManagerDialog");
  auto* dialog = root->AddComponent<BallManagerDialog>();
  root->AddComponent<engine::AudioSource>();
  dialog->shakeDetectionTreshol = BallDialogTemplate::kShakeDetectionTreshol;
  dialog->minShakeInterval = BallDialogTemplate::kMinShakeInterval;
  dialog->_microPhoneSensitivityMinMax = {1.5f, 2.8f};
  dialog->ballAnswerSetupDEFAULT = DefaultAnswers();
  engine::AudioMixer& mixer = scene.engine().Subsystem<engine::AudioSystem>().mixer();
  dialog->_mixerGroupMaster = mixer.master();
  dialog->_mixerGroupMicrophone = mixer.FindGroup("MICROPHONE");

  // A dark disc under the gear keeps it readable on light and dark backgrounds alike.
  engine::GameObject* gear = ui.Rect(root, "_settingsButton", {1, 1}, {-110, -110}, {150, 150});
  gear->AddComponent<SafeAreaTopResizer>();
  ui.Image(gear, engine::Color(0.08f, 0.07f, 0.2f, 0.45f), "ui/round.svg");
  ui.Image(ui.Rect(gear, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}), engine::Color::White(), "menu/settings.svg")
      ->raycastTarget = false;
  dialog->_settingsButton = engine::Ref<engine::Button>(ui.Button(gear));

  // Makes the ball object of the current theme and hands its parts to the dialog.
  ui.Stretch(root, "BallChecker")->AddComponent<BallChecker>()->_balls = BallObjectTemplates::Entries();
  HistorySheetTemplate::AddTo(scene, root, ShownResult::kBall);
  root->SetActive(false);
  return root;
}

}  // namespace

void BallDialogTemplate::Register(engine::Scene& scene) { scene.templates().Register("BallManagerDialog", BuildBallDialog); }

}  // namespace app
