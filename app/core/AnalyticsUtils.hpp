/*
 * Gives each tool a one-line call that adds one to its own counter. The Append methods differ only
 * in the key they hand to Count, which adds 1 in the preferences store, or logs a warning and
 * counts nothing when there is no store.
 */
#pragma once
#include <string>

namespace app {

// The five usage counters, one per tool. Only ever written.
class AnalyticsUtils {
 public:
  // The text is the key the count is stored under; changing it would leave the earlier count
  // behind under the old key.
  static constexpr const char* TRIES_PER_SESSION_BALL = "AnalyticsUtils.TRIES_PER_SESSION_BALL";
  static constexpr const char* TRIES_PER_SESSION_COIN = "AnalyticsUtils.TRIES_PER_SESSION_COIN";
  static constexpr const char* TRIES_PER_SESSION_FINGERS = "AnalyticsUtils.TRIES_PER_SESSION_FINGERS";
  static constexpr const char* TRIES_PER_SESSION_ROULETTE = "AnalyticsUtils.TRIES_PER_SESSION_ROULETTE";
  static constexpr const char* TRIES_PER_SESSION_RANDOM_NUMBER = "AnalyticsUtils.TRIES_PER_SESSION_RANDOM_NUMBER";

  static void AppendBallTries() { Count(TRIES_PER_SESSION_BALL); }
  static void AppendCoinTries() { Count(TRIES_PER_SESSION_COIN); }
  static void AppendFingersTries() { Count(TRIES_PER_SESSION_FINGERS); }
  static void AppendRouletteTries() { Count(TRIES_PER_SESSION_ROULETTE); }
  static void AppendRandomNumberTries() { Count(TRIES_PER_SESSION_RANDOM_NUMBER); }

 private:
  static void Count(const std::string& key);
};

}  // namespace app
