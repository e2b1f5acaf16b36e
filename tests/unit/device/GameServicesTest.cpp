/*
 * Checks the substitutes for online game services and cloud saves. The unavailable ones accept
 * calls and do nothing, while the fakes are scripted by a test and remember what was asked of
 * them. In the fake, a session needs both an available service and a scripted success, and it ends
 * on sign-out or when the service goes away. The cloud fake passes its signals on to connected
 * handlers.
 */
#include <gtest/gtest.h>

#include "engine/device/FakeCloudSave.hpp"
#include "engine/device/FakeGameServices.hpp"
#include "engine/device/UnavailableCloudSave.hpp"
#include "engine/device/UnavailableGameServices.hpp"

namespace {

using engine::LeaderboardTimeScope;

TEST(GameServicesUnavailable, NeverSignsInAndIgnoresEveryCall) {
  engine::UnavailableGameServices services;
  services.Authenticate();
  services.ShowAchievements();
  services.ShowLeaderboard("board", LeaderboardTimeScope::Week);
  services.SignOut();
  EXPECT_FALSE(services.IsAvailable());
  EXPECT_FALSE(services.IsAuthenticated());
  EXPECT_FALSE(engine::UnavailableCloudSave().IsAvailable());
}

TEST(GameServicesFake, SignInFollowsAvailabilityAndTheScriptedOutcome) {
  struct Case {
    bool available, succeeds, signedIn;
  };
  // The full truth table: signedIn is true only where available and succeeds both are.
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    engine::FakeGameServices services;
    services.SetAvailable(c.available);
    services.SetAuthenticateSucceeds(c.succeeds);
    EXPECT_FALSE(services.IsAuthenticated());
    services.Authenticate();
    EXPECT_EQ(services.IsAuthenticated(), c.signedIn) << c.available << c.succeeds;
    EXPECT_EQ(services.IsAvailable(), c.available);
    // The attempt is counted even when the service is unavailable or the sign-in fails.
    EXPECT_EQ(services.authenticateCalls(), 1);
  }
}

TEST(GameServicesFake, SigningOutOrLosingTheServiceEndsTheSession) {
  engine::FakeGameServices services;
  // No scripting is needed here: a new fake is available and its sign-in succeeds.
  services.Authenticate();
  ASSERT_TRUE(services.IsAuthenticated());
  services.SignOut();
  EXPECT_FALSE(services.IsAuthenticated());
  // Signs in again so that the last check sees a session ended by the loss of the service, not by
  // the sign-out above.
  services.Authenticate();
  services.SetAvailable(false);
  EXPECT_FALSE(services.IsAuthenticated());
}

TEST(GameServicesFake, CountsScreensShownWithTheLastBoardAndScope) {
  engine::FakeGameServices services;
  // Nobody has signed in, yet the screens are counted. The second leaderboard call replaces the
  // "daily" board and its scope and raises the count to 2.
  services.ShowAchievements();
  services.ShowLeaderboard("daily", LeaderboardTimeScope::Today);
  services.ShowLeaderboard("overall", LeaderboardTimeScope::Week);
  EXPECT_EQ(services.showAchievementsCalls(), 1);
  EXPECT_EQ(services.showLeaderboardCalls(), 2);
  EXPECT_EQ(services.lastLeaderboardId(), "overall");
  EXPECT_EQ(services.lastTimeScope(), LeaderboardTimeScope::Week);
}

TEST(GameServicesCloudSave, TheFakeIsScriptableAndItsSignalsReachHandlers) {
  engine::FakeCloudSave cloud;
  EXPECT_TRUE(cloud.IsAvailable());
  cloud.SetAvailable(false);
  EXPECT_FALSE(cloud.IsAvailable());
  // The constructor argument sets the starting availability, which is true when left out.
  EXPECT_FALSE(engine::FakeCloudSave(false).IsAvailable());

  // One counter per signal shows that they are independent: synchronizationComplete is connected
  // but not emitted, so its counter stays 0.
  int synced = 0, users = 0, data = 0;
  cloud.synchronizationComplete.Connect([&] { ++synced; });
  cloud.userChanged.Connect([&] { ++users; });
  cloud.savedDataChanged.Connect([&] { ++data; });
  cloud.savedDataChanged.Emit();
  cloud.savedDataChanged.Emit();
  cloud.userChanged.Emit();
  EXPECT_EQ(synced, 0);
  EXPECT_EQ(users, 1);
  EXPECT_EQ(data, 2);
}

}  // namespace
