/*
 * Passes sign-in, achievement and leaderboard requests to the engine's game services. OnEnable
 * asks once whether the services are available, and the sign-in and show methods do nothing if
 * they were not.
 */
#include "app/services/ServicesHelper.hpp"

#include "engine/core/Engine.hpp"

namespace app {

void ServicesHelper::OnEnable() { _available = engine().gameServices().IsAvailable(); }

// Availability is tested first, so unavailable services are not asked about the player.
bool ServicesHelper::IsSignedInServices() const { return _available && engine().gameServices().IsAuthenticated(); }

// Listeners also hear true when the player was already signed in. If the player is still signed
// out once Authenticate returns, nothing is emitted.
void ServicesHelper::SignInServices() {
  if (!_available) return;
  engine::GameServices& services = engine().gameServices();
  if (!services.IsAuthenticated()) {
    services.Authenticate();
    // The platform's sign-in outcome is not followed further.
    if (!services.IsAuthenticated()) return;
  }
  OnSignInChanged.Emit(true);
}

void ServicesHelper::SignOutServices() {
  if (!_available) return;
  engine::GameServices& services = engine().gameServices();
  if (!services.IsAuthenticated()) OnSignInChanged.Emit(false);
  services.SignOut();
  if (!services.IsAuthenticated()) OnSignInChanged.Emit(false);
}

// A signed-out player is sent to sign-in instead of the achievements.
void ServicesHelper::ShowAchieve() {
  if (!_available) return;
  if (IsSignedInServices()) {
    engine().gameServices().ShowAchievements();
  } else {
    SignInServices();
  }
}

void ServicesHelper::ShowLeaderboard(const std::string& leaderboardId) {
  if (!_available) return;
  if (IsSignedInServices()) {
    engine().gameServices().ShowLeaderboard(leaderboardId, engine::LeaderboardTimeScope::AllTime);
  } else {
    SignInServices();
  }
}

void ServicesHelper::SendScore(const std::string&, std::int64_t) {}
void ServicesHelper::SendAchiev(const std::string&) {}
void ServicesHelper::SendAchieve(const std::string&, std::int64_t) {}

}  // namespace app
