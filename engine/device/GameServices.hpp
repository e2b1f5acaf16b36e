#pragma once
#include <string>

namespace engine {

enum class LeaderboardTimeScope { Today, Week, AllTime };

// The platform's game services (player sign-in, achievements, leaderboards).
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool IsAvailable() const = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate() = 0;
  virtual void SignOut() = 0;
  virtual void ShowAchievements() = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope scope) = 0;
};

}  // namespace engine
