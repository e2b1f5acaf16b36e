/*
 * Checks the two vibrators: the recording one keeps a time and a duration for each request it
 * accepts, and the desktop one takes requests without logging a warning.
 */
#include <gtest/gtest.h>

#include "engine/device/DesktopVibrator.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using engine::VibrationRecord;

TEST(DeviceVibrator, RecordsEachRequestWithTheClocksTime) {
  double now = 1.5;
  // The clock reads now by reference, so setting the local between calls moves the time. The two
  // equal requests at 3.25 stay two records.
  engine::RecordingVibrator vibrator([&now] { return now; });
  EXPECT_FALSE(vibrator.IsInitialized());
  vibrator.Initialize();
  EXPECT_TRUE(vibrator.IsInitialized());
  vibrator.Vibrate(10);
  now = 3.25;
  vibrator.Vibrate(30);
  vibrator.Vibrate(30);
  EXPECT_EQ(vibrator.Records(), (std::vector<VibrationRecord>{{1.5, 10}, {3.25, 30}, {3.25, 30}}));
}

TEST(DeviceVibrator, DurationsOfZeroOrLessAreNotVibrations) {
  engine::RecordingVibrator vibrator(nullptr);
  for (const int ms : {0, -5}) {
    // A new spy for each duration, so that the warning for 0 cannot satisfy the check for -5.
    engine_test::LogSpy log;
    vibrator.Vibrate(ms);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, std::to_string(ms) + " ms")) << ms;
  }
  vibrator.Vibrate(20);
  EXPECT_EQ(vibrator.Records(), (std::vector<VibrationRecord>{{0.0, 20}})) << "no clock: stamped 0";
}

TEST(DeviceVibrator, TheDesktopVibratorAcceptsAnything) {
  engine::DesktopVibrator desktop;
  engine::Vibrator& vibrator = desktop;
  engine_test::LogSpy log;
  vibrator.Initialize();
  vibrator.Vibrate(100);
  vibrator.Vibrate(-1);
  EXPECT_FALSE(log.HasAtLeast(engine::LogLevel::Warning));
}

}  // namespace
