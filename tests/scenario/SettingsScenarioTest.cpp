// The settings dialog driven through the black-box interface, as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using ::testing::HasSubstr;

using test::TextOf;

// One run dumps the state three times: with the dialog just opened, after the changes, and 0.4 s
// after the tap that closes it. Comparing the dumps shows that a change takes effect while the
// dialog is open and outlives it.
TEST(SettingsScenario, LanguageSoundAndVibrationAreSetFromTheDialogAndKept) {
  test::ScratchFolder scratch;
  scratch.Write("run.txt",
                "0.2 tap BallMenu/_settingsButton\n"
                "0.5 dump " + (scratch.path / "before.json").string() + "\n"
                "0.6 tap _nextLangBtn\n"
                "0.7 tap _nextLangBtn\n"
                "0.8 drag _soundSlider -39\n"
                "0.9 drag _vibroSlider 0.9\n"
                "1.0 dump " + (scratch.path / "during.json").string() + "\n"
                "1.1 tap SettingsManagerDialog/**/_closeButton\n"
                "1.5 dump " + (scratch.path / "after.json").string() + "\n");
  const auto run = test::BinaryRun::Of("--headless --device-language English --data-dir '" + scratch.path.string() +
                                       "' --script '" + (scratch.path / "run.txt").string() + "'");
  // Stops here on a failed run, as a dump that was never written reads as empty text, which the
  // JSON parser rejects by throwing.
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto before = nlohmann::json::parse(scratch.Read("before.json"));
  EXPECT_EQ(TextOf(before, "/LanguageName"), "English");
  EXPECT_EQ(TextOf(before, "/Title"), "Settings");

  const auto during = nlohmann::json::parse(scratch.Read("during.json"));
  // The label shows the language's own name, while the preference checked below stores the English
  // one.
  EXPECT_EQ(TextOf(during, "/LanguageName"), "Deutsch") << "English → Russian → German";
  EXPECT_EQ(TextOf(during, "/Title"), "Einstellungen");
  // The script drags the slider to -39, just past that limit, so the stored value is -80 and not
  // -39.
  EXPECT_EQ(during["prefs"]["sfx_volume"], -80.0) << "below -38 dB is silence";
  EXPECT_EQ(during["prefs"]["key_vibro_change"], 0.0);
  EXPECT_EQ(during["prefs"]["Localization_Language"], "German");

  const auto after = nlohmann::json::parse(scratch.Read("after.json"));
  // Inactive objects are looked at too, so the closed dialog has to be gone from the scene, not
  // just hidden.
  for (const auto& object : after["objects"]) EXPECT_THAT(object["path"].get<std::string>(), ::testing::Not(HasSubstr("SettingsManagerDialog")));
  EXPECT_EQ(after["prefs"]["Localization_Language"], "German");
}

TEST(SettingsScenario, TheSupportMailAndThePagesOpenAsLinks) {
  test::ScratchFolder scratch;
  scratch.Write("run.txt",
                "0.2 tap BallMenu/_settingsButton\n"
                "0.4 tap _contactUsButton\n"
                "0.5 tap _gdpr\n"
                "0.6 dump " + (scratch.path / "out.json").string() + "\n");
  const auto run = test::BinaryRun::Of("--headless --data-dir '" + scratch.path.string() + "' --script '" +
                                       (scratch.path / "run.txt").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = nlohmann::json::parse(scratch.Read("out.json"));
  // Fatal on purpose: the lines below index both entries, and reading past the end of a const JSON
  // array is undefined.
  ASSERT_EQ(dump["urls"].size(), 2u);
  EXPECT_THAT(dump["urls"][0].get<std::string>(), HasSubstr("mailto:support@orbalis.app?subject=Orbalis&body="));
  // The space before the word must arrive percent-encoded, as a raw one is not valid in a link.
  EXPECT_THAT(dump["urls"][0].get<std::string>(), HasSubstr("%20idfa"));
  EXPECT_EQ(dump["urls"][1], "https://orbalis.app/privacy");
}

}  // namespace
