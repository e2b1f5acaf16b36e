#pragma once
#include <string>

#include "engine/device/GameServices.hpp"

namespace engine {

// Scriptable game services for tests: availability and sign-in outcome are set
// by the test, and every request is counted.
class FakeGameServices final : public GameServices {
 public:
  bool IsAvailable() const override { return available_; }
  bool IsAuthenticated() const override { return authenticated_; }
  // Signs in when the service is available and sign-in is set to succeed.
  void Authenticate() override;
  void SignOut() override;
  void ShowAchievements() override;
  void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope) override;

  // Losing the service also signs the player out.
  void SetAvailable(bool available);
  void SetAuthenticateSucceeds(bool succeeds) { authenticateSucceeds_ = succeeds; }

  int authenticateCalls() const { return authenticateCalls_; }
  int showAchievementsCalls() const { return showAchievementsCalls_; }
  int showLeaderboardCalls() const { return showLeaderboardCalls_; }
  const std::string& lastLeaderboardId() const { return lastLeaderboardId_; }
  LeaderboardTimeScope lastTimeScope() const { return lastTimeScope_; }

 private:
  bool available_ = true;
  bool authenticateSucceeds_ = true;
  bool authenticated_ = false;
  int authenticateCalls_ = 0;
  int showAchievementsCalls_ = 0;
  int showLeaderboardCalls_ = 0;
  std::string lastLeaderboardId_;
  LeaderboardTimeScope lastTimeScope_ = LeaderboardTimeScope::AllTime;
};

}  // namespace engine
