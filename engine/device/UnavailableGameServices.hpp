#pragma once
#include "engine/device/GameServices.hpp"

namespace engine {

// Game services where the platform has none (desktop): never signed in, every call ignored.
class UnavailableGameServices final : public GameServices {
 public:
  bool IsAvailable() const override;
  bool IsAuthenticated() const override;
  void Authenticate() override;
  void SignOut() override;
  void ShowAchievements() override;
  void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope) override;
};

}  // namespace engine
