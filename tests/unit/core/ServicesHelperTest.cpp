/*
 * Checks how the services helper guards sign-in, leaderboards and achievements, and when the
 * saving helper listens to the cloud. Each case puts a fake into the engine before adding the
 * component under test and keeps a raw pointer to it for its counters. The engine owns the fake,
 * so that pointer is good only while the engine keeps it. Sign-in changes are collected in a list,
 * which shows their values, order and number.
 */
#include <gtest/gtest.h>

#include "app/services/SavingHelper.hpp"
#include "app/services/ServicesHelper.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/FakeCloudSave.hpp"
#include "engine/device/FakeGameServices.hpp"

namespace {

class ServicesHelperTest : public ::testing::Test {
 protected:
  app::ServicesHelper* MakeHelper(bool available, bool signInSucceeds) {
    auto services = std::make_unique<engine::FakeGameServices>();
    services->SetAvailable(available);
    services->SetAuthenticateSucceeds(signInSucceeds);
    // Has to be taken before the move below, which leaves the unique_ptr empty.
    fake = services.get();
    engine.SetGameServices(std::move(services));
    app::ServicesHelper* helper = engine.scene().CreateObject("Services")->AddComponent<app::ServicesHelper>();
    // Connected once the component exists, so a change raised while it was being added would not
    // be recorded.
    helper->OnSignInChanged.Connect([this](bool signedIn) { changes.push_back(signedIn); });
    return helper;
  }

  engine::Engine engine;
  engine::FakeGameServices* fake = nullptr;
  std::vector<bool> changes;
};

TEST_F(ServicesHelperTest, WithoutGameServicesEveryOperationDoesNothing) {
  // Sign-in is set to succeed, so missing availability is the one thing that can hold the calls
  // back.
  app::ServicesHelper* helper = MakeHelper(false, true);
  helper->SignInServices();
  helper->SignOutServices();
  helper->ShowAchieve();
  helper->ShowLeaderboard("board");
  EXPECT_FALSE(helper->IsSignedInServices());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(fake->showLeaderboardCalls(), 0);
  EXPECT_EQ(fake->showAchievementsCalls(), 0);
}

TEST_F(ServicesHelperTest, ScreensOpenWhenSignedInAndSignInOtherwise) {
  app::ServicesHelper* helper = MakeHelper(true, true);
  helper->ShowLeaderboard("board");
  EXPECT_EQ(fake->showLeaderboardCalls(), 0) << "signed out: a sign-in instead of the board";
  // The first request signs in and ends there. The board does not open by itself afterwards, so it
  // has to be asked for again.
  EXPECT_EQ(changes, std::vector<bool>{true});
  helper->ShowLeaderboard("board");
  helper->ShowAchieve();
  EXPECT_EQ(fake->showLeaderboardCalls(), 1);
  EXPECT_EQ(fake->lastLeaderboardId(), "board");
  EXPECT_EQ(fake->lastTimeScope(), engine::LeaderboardTimeScope::AllTime);
  EXPECT_EQ(fake->showAchievementsCalls(), 1);
}

TEST_F(ServicesHelperTest, AFailedSignInRaisesNothing) {
  app::ServicesHelper* helper = MakeHelper(true, false);
  helper->SignInServices();
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(helper->IsSignedInServices());
}

TEST_F(ServicesHelperTest, SigningOutWhileSignedOutRaisesTheChangeTwice) {
  app::ServicesHelper* helper = MakeHelper(true, true);
  helper->SignOutServices();
  // One call gives two notices though the state stays signed out, so listeners have to cope with
  // repeats. After a real sign-in, as below, signing out gives just one.
  EXPECT_EQ(changes, (std::vector<bool>{false, false}));
  changes.clear();
  helper->SignInServices();
  helper->SignOutServices();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(SavingHelperTest, ListensToTheCloudOnlyWhileActive) {
  engine::Engine engine;
  auto cloud = std::make_unique<engine::FakeCloudSave>();
  engine::FakeCloudSave* fake = cloud.get();
  engine.SetCloudSave(std::move(cloud));
  engine::GameObject* object = engine.scene().CreateObject("Saving");
  object->AddComponent<app::SavingHelper>();
  EXPECT_EQ(fake->synchronizationComplete.Count(), 1u);
  EXPECT_EQ(fake->userChanged.Count(), 1u);
  EXPECT_EQ(fake->savedDataChanged.Count(), 1u);
  object->SetActive(false);
  // The counts are unsigned, so a sum of zero means that each of the three events has lost its
  // handler.
  EXPECT_EQ(fake->synchronizationComplete.Count() + fake->userChanged.Count() + fake->savedDataChanged.Count(), 0u);
}

}  // namespace
