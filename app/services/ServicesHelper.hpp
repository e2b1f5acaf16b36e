/*
 * Declares a component that caches whether game services are available and reports sign-in changes
 * through a signal, so that callers need not talk to the engine's services themselves.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Adapter to the platform's game services: sign-in, achievements, leaderboards.
class ServicesHelper : public engine::Component {
 public:
  using SignInChangeHandler = void(bool isSignedIn);
  // Carries true from SignInServices and false from SignOutServices.
  engine::Signal<bool> OnSignInChanged;

  bool IsSignedInServices() const;
  void SignInServices();
  void SignOutServices();
  void ShowAchieve();
  void ShowLeaderboard(const std::string& leaderboardId);
  void SendScore(const std::string& leaderboardId, std::int64_t value);
  void SendAchiev(const std::string& achievId);
  void SendAchieve(const std::string& achievId, std::int64_t value);

  bool available() const { return _available; }

 protected:
  void OnEnable() override;

 private:
  // Stays false until OnEnable has run, so earlier calls count as unavailable.
  bool _available = false;
};

}  // namespace app
