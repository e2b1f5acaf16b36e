/*
 * Checks two comfort preferences, with a new engine wherever a stored choice must not carry over:
 * reduced motion follows the device until a choice is stored, and spoken results start switched
 * off.
 */
#include <gtest/gtest.h>

#include "app/core/ComfortSettings.hpp"
#include "engine/core/Engine.hpp"

namespace {

TEST(ComfortSettingsTest, ReduceMotionFollowsTheDesktopUntilTheUserChooses) {
  for (const bool desktopCalm : {false, true}) {
    engine::Engine e;
    e.device().prefersReducedMotion = desktopCalm;
    EXPECT_EQ(app::ComfortSettings::ReduceMotion(), desktopCalm) << "nothing chosen yet";
    app::ComfortSettings::SetReduceMotion(!desktopCalm);
    EXPECT_EQ(app::ComfortSettings::ReduceMotion(), !desktopCalm) << "the user's choice wins";
  }
}

TEST(ComfortSettingsTest, SpeakResultsIsOffUntilSwitchedOnAndOnlyAnExactOnCounts) {
  engine::Engine e;
  EXPECT_FALSE(app::ComfortSettings::SpeakResults());
  app::ComfortSettings::SetSpeakResults(true);
  EXPECT_TRUE(app::ComfortSettings::SpeakResults());
  // A reading that took every non-zero number as "on" would pass the checks above and fail with 7.
  e.preferences().SetInt(app::ComfortSettings::SPEAK_RESULTS_KEY, 7);  // never written by the app
  EXPECT_FALSE(app::ComfortSettings::SpeakResults());
}

}  // namespace
