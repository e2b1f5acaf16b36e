/*
 * Checks when a vibration request reaches the device. Vibrate is static and takes no engine, yet
 * it acts on the platform, preferences and vibrator of the one the test has just built. The
 * recording vibrator then shows which requests got through.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/core/Vibration.hpp"
#include "engine/core/Engine.hpp"
#include "engine/device/RecordingVibrator.hpp"

namespace {

TEST(VibrationTest, VibratesOnlyOnPhonesWhileTheSettingIsExactlyOn) {
  struct Case {
    engine::PlatformKind platform;
    std::optional<float> setting;  // none: never stored
    bool vibrates;
  };
  using P = engine::PlatformKind;
  // 1.0 and 2.5 lie on either side of 2 and both stay silent, so the test is for equality, not a
  // threshold. A setting never stored counts as on, but on a desktop even 2 does nothing.
  for (const Case& c : {Case{P::Android, std::nullopt, true}, Case{P::Android, 2.0f, true},
                        Case{P::Android, 0.0f, false}, Case{P::Android, 1.0f, false}, Case{P::Android, 2.5f, false},
                        Case{P::IOS, 2.0f, true}, Case{P::Desktop, std::nullopt, false},
                        Case{P::Desktop, 2.0f, false}}) {
    engine::Engine e;
    e.device().platform = c.platform;
    if (c.setting) e.preferences().SetFloat(app::Vibration::KEY_VIBRO, *c.setting);
    app::Vibration::Vibrate(30);
    // Casting to a reference throws if the engine holds another kind of vibrator, so the test
    // fails instead of reading a wrong object.
    const auto& records = dynamic_cast<engine::RecordingVibrator&>(e.vibrator()).Records();
    EXPECT_EQ(records.size(), c.vibrates ? 1u : 0u)
        << engine::ToString(c.platform) << " with setting " << (c.setting ? std::to_string(*c.setting) : "absent");
    // EXPECT_EQ does not stop the test, so emptiness is checked again before the first record is
    // read.
    if (c.vibrates && !records.empty()) {
      EXPECT_EQ(records[0].milliseconds, 30);
    }
  }
}

TEST(VibrationTest, ASettingChangeTakesEffectAtTheNextRequest) {
  engine::Engine e;
  e.device().platform = engine::PlatformKind::Android;
  // 0 drops the 10 ms request. The setting is read at each call, so only the 20 ms one is
  // recorded.
  e.preferences().SetFloat(app::Vibration::KEY_VIBRO, 0);
  app::Vibration::Vibrate(10);
  e.preferences().SetFloat(app::Vibration::KEY_VIBRO, 2);
  app::Vibration::Vibrate(20);
  const auto& records = dynamic_cast<engine::RecordingVibrator&>(e.vibrator()).Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].milliseconds, 20);
}

}  // namespace
