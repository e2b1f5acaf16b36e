/*
 * Assembles the main scene in one pass: an object with the shared data, sound, saving, locale and
 * history components, then one with the controller, analytics and result speaker, and last the
 * screen itself.
 */
#include "app/scene/MainScene.hpp"

#include "app/audio/AudioMixerController.hpp"
#include "app/audio/MusicPlayer.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/AnalyticsHelper.hpp"
#include "app/core/BallContext.hpp"
#include "app/core/GameController.hpp"
#include "app/core/SceneData.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/history/ResultHistory.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "app/services/ResultSpeaker.hpp"
#include "app/services/SavingHelper.hpp"
#include "app/services/ServicesHelper.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/ShippedLocales.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

// No component is handed a reference to another here, so leaving one out still compiles and shows
// only when something looks for it at run time.
void MainScene::Build(engine::Scene& scene) {
  engine::GameObject* context = scene.CreateObject("BallContext");
  context->AddComponent<BallContext>();
  context->AddComponent<SimpleDataHandler>();
  context->AddComponent<SceneData>();
  context->AddComponent<AudioMixerController>();
  context->AddComponent<MusicPlayer>();
  context->AddComponent<SoundPlayer>();
  context->AddComponent<ServicesHelper>();
  context->AddComponent<SavingHelper>();
  // The shipped locales go in through the constructor, so the helper has its list from the start.
  context->AddComponent<LocaleHelper>(ShippedLocales());
  context->AddComponent<ResultHistory>();

  engine::GameObject* controller = scene.CreateObject("GameController");
  controller->AddComponent<GameController>();
  controller->AddComponent<AnalyticsHelper>();
  controller->AddComponent<ResultSpeaker>();

  MainScreenLayout::Build(scene);
}

}  // namespace app
