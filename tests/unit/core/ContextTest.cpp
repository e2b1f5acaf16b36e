/*
 * Exercises the app's long-lived context object and some helpers around it by loading the main
 * scene and stepping frames. The context's static accessors must hand out the components of one
 * persistent object, and a reload must leave that object in charge while the values in SceneData
 * move on by one scene. A load requested through LoadScene takes effect at the end of a frame, so
 * the cases run a frame before they look at its results.
 */
#include <gtest/gtest.h>

#include "app/audio/MusicPlayer.hpp"
#include "app/audio/SoundPlayer.hpp"
#include "app/core/BallContext.hpp"
#include "app/core/FarwickStarter.hpp"
#include "app/core/SceneData.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/core/StaticMethods.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "app/services/SavingHelper.hpp"
#include "app/services/ServicesHelper.hpp"
#include "engine/device/NativeCalls.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using ContextTest = test::AppFixture;

TEST_F(ContextTest, PublishesTheServicesOfItsOwnObject) {
  LoadMain();
  app::Context* context = app::Context::instance();
  ASSERT_NE(context, nullptr);
  engine::GameObject* object = context->gameObject();
  EXPECT_FALSE(context->Redundant());
  EXPECT_EQ(app::Context::MusicPlayer(), object->GetComponent<app::MusicPlayer>());
  EXPECT_EQ(app::Context::SoundPlayer(), object->GetComponent<app::SoundPlayer>());
  EXPECT_EQ(app::Context::ServicesHelper(), object->GetComponent<app::ServicesHelper>());
  EXPECT_EQ(app::Context::SavingHelper(), object->GetComponent<app::SavingHelper>());
  EXPECT_EQ(app::Context::LocaleHelper(), object->GetComponent<app::LocaleHelper>());
  EXPECT_EQ(app::Context::SimpleDataHandler(), object->GetComponent<app::SimpleDataHandler>());
  EXPECT_EQ(app::Context::SceneData(), object->GetComponent<app::SceneData>());
  EXPECT_TRUE(object->persistent());
}

TEST_F(ContextTest, TheCopyArrivingWithAReloadDestroysItselfAndTheFirstKeepsServing) {
  LoadMain();
  Frames(1);
  // Remembered before the reload, so the last checks can tell the original context from the copy
  // that arrives.
  engine::Ref<app::Context> first(app::Context::instance());
  app::SimpleDataHandler* firstStore = app::Context::SimpleDataHandler();

  engine.scene().LoadScene(app::MainScene::kName);
  Frames(1);  // the load runs at the end of this frame; the copy destroys itself at the end of the next
  const auto copies = engine.scene().FindObjectsOfType<app::BallContext>();
  ASSERT_EQ(copies.size(), 2u);
  // The persistent object comes first in the search result and the newcomer second, so index 1 is
  // the copy.
  EXPECT_TRUE(copies[1]->Redundant());
  Frames(1);

  EXPECT_EQ(engine.scene().FindObjectsOfType<app::BallContext>().size(), 1u);
  EXPECT_EQ(app::Context::instance(), first.get());
  EXPECT_EQ(app::Context::SimpleDataHandler(), firstStore);
  // The copy's whole object is gone, not just its context component: the data handler beside it
  // went too.
  EXPECT_EQ(engine.scene().FindObjectsOfType<app::SimpleDataHandler>().size(), 1u);
}

TEST_F(ContextTest, SceneDataHandsValuesToTheNextSceneOnly) {
  LoadMain();
  app::SceneData* data = app::Context::SceneData();
  data->AddString("from", "first scene");
  data->AddObject("count", 3);
  EXPECT_EQ(data->GetString("from"), "") << "not readable in the scene that added it";
  EXPECT_FALSE(data->GetObject("count").has_value());

  engine.scene().LoadScene(app::MainScene::kName);
  Frames(1);
  EXPECT_EQ(data->GetString("from"), "first scene");
  // The type must match what was added: any_cast throws for anything but the int stored above.
  EXPECT_EQ(std::any_cast<int>(data->GetObject("count")), 3);

  // Nothing was added since the last load, so this one only drops what the first had carried over.
  engine.scene().LoadScene(app::MainScene::kName);
  Frames(1);
  EXPECT_EQ(data->GetString("from"), "");
  EXPECT_FALSE(data->GetObject("count").has_value());
}

TEST_F(ContextTest, GameControllerSetsSixtyFramesAPerSecondBeforeItsFirstFrame) {
  LoadMain();
  Frames(1);
  EXPECT_EQ(engine.clock().targetFrameRate(), 60);
}

TEST_F(ContextTest, TheStartUpCallIsMadeOncePerProcess) {
  // The once-only state belongs to the process and not to this engine. Without the reset, an
  // earlier start in the same process would leave no call to record here.
  app::FarwickStarter::ResetForTesting();
  app::FarwickStarter::Init();
  app::FarwickStarter::Init();
  EXPECT_EQ(engine.nativeCalls().Calls(), std::vector<std::string>{"AnrFarwick.StartFarwick"});
}

TEST_F(ContextTest, DelayedFunctionCallsOnceAfterItsDelayUnlessItsOwnerGoesFirst) {
  LoadMain();
  engine::GameObject* host = engine.scene().CreateObject("Host");
  auto* owner = host->AddComponent<app::SceneData>();
  int calls = 0;
  owner->StartRoutine(app::StaticMethods::DelayedFunction(0.5f, [&] { ++calls; }));
  // At sixty frames a second 0.5 s is 30 frames, so 29 leave the call pending and the next one
  // makes it.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(60);
  EXPECT_EQ(calls, 1);

  owner->StartRoutine(app::StaticMethods::DelayedFunction(0.0f, [&] { ++calls; }));
  EXPECT_EQ(calls, 1) << "a delay of 0 still waits for a later frame";
  Frames(1);
  EXPECT_EQ(calls, 2);

  owner->StartRoutine(app::StaticMethods::DelayedFunction(0.2f, [&] { ++calls; }));
  // With its host switched off the routine no longer runs: 0.2 s is about 12 frames, so the 30
  // below would have been ample for the call.
  host->SetActive(false);
  Frames(30);
  EXPECT_EQ(calls, 2);
}

}  // namespace
