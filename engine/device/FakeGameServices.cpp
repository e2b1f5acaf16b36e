/*
 * Sign-in, achievement and leaderboard requests are counted even while the service is unavailable,
 * and a sign-in takes effect before Authenticate returns.
 */
#include "engine/device/FakeGameServices.hpp"

namespace engine {

void FakeGameServices::Authenticate() {
  ++authenticateCalls_;
  // A failed attempt leaves an earlier sign-in as it was.
  if (available_ && authenticateSucceeds_) authenticated_ = true;
}

void FakeGameServices::SignOut() { authenticated_ = false; }

void FakeGameServices::ShowAchievements() { ++showAchievementsCalls_; }

void FakeGameServices::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope) {
  ++showLeaderboardCalls_;
  lastLeaderboardId_ = leaderboardId;
  lastTimeScope_ = scope;
}

void FakeGameServices::SetAvailable(bool available) {
  available_ = available;
  if (!available_) authenticated_ = false;
}

}  // namespace engine
