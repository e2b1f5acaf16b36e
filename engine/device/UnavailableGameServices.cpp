/*
 * Sign-in, achievement and leaderboard requests leave a debug line and change nothing, so callers
 * need no branch for a platform without the service.
 */
#include "engine/device/UnavailableGameServices.hpp"

#include "engine/base/Log.hpp"

namespace engine {

bool UnavailableGameServices::IsAvailable() const { return false; }
bool UnavailableGameServices::IsAuthenticated() const { return false; }

void UnavailableGameServices::Authenticate() {
  Log::Debug("[GameServices] not available on this platform; not signing in");
}

// Silent, because IsAuthenticated is false at all times and there is no session to end.
void UnavailableGameServices::SignOut() {}

void UnavailableGameServices::ShowAchievements() {
  Log::Debug("[GameServices] not available on this platform; no achievements to show");
}

void UnavailableGameServices::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope) {
  Log::Debug("[GameServices] not available on this platform; no leaderboard " + leaderboardId + " to show");
}

}  // namespace engine
