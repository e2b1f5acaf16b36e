/*
 * Checks how the engine picks a language and finds a term's text, using real JSON files in a
 * temporary folder. The fixture writes a language list and three small tables, and a test may
 * overwrite them before it builds a Localization. The language comes from the stored preference or
 * else from the device, and a lookup goes from the current language to English and then to the
 * term itself. Files are read as they are needed, so the order of writing, building and asking
 * matters, and a LogSpy must exist before the step whose messages it should catch.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/storage/Resources.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::Localization;
using engine::LogLevel;

class LocalizationTest : public ::testing::Test {
 protected:
  // The gaps are deliberate: Russian and German lack only_english, and German's menu_coin is a
  // number, so the fallbacks have something to do.
  LocalizationTest() {
    Put("i18n/languages.json", R"([{"name":"English","code":"en"},{"name":"Russian","code":"ru"},{"name":"German","code":"de"}])");
    Put("i18n/en.json", R"({"answer_yes":"Yes","menu_coin":"Coin","only_english":"Only"})");
    Put("i18n/ru.json", R"({"answer_yes":"Да","menu_coin":"Монетка"})");
    Put("i18n/de.json", R"({"answer_yes":"Ja","menu_coin":7})");
    engine.SetResources(std::make_unique<engine::Resources>(std::vector{folder.path()}));
  }
  // Creates missing folders and replaces a file that is already there, which lets a test break one
  // of the constructor's files.
  void Put(const std::string& relative, const std::string& text) {
    const auto path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // Declared before engine, so it is destroyed after the engine whose resources point into it.
  engine_test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(LocalizationTest, TheFirstRunFollowsTheDeviceAndALaterRunTheStoredChoice) {
  engine.device().language = "Russian";
  {
    // The inner scope ends this object before the next is made, so German can reach the next one
    // only through the engine's preferences.
    Localization first(engine);
    EXPECT_EQ(first.CurrentLanguage(), "Russian");
    EXPECT_EQ(first.CurrentLanguageCode(), "ru");
    first.SetCurrentLanguage("German");
  }
  Localization next(engine);
  EXPECT_EQ(next.CurrentLanguageCode(), "de");

  // With the stored choice gone, the next Localization starts as on a first run and looks at the
  // device again.
  engine.preferences().DeleteKey(Localization::kLanguagePref);
  engine.device().language = "Klingon";
  EXPECT_EQ(Localization(engine).CurrentLanguage(), "English") << "an unknown device language: the first one";
  EXPECT_EQ(Localization(engine).GetAllLanguages(), (std::vector<std::string>{"English", "Russian", "German"}));
}

TEST_F(LocalizationTest, AMissingTermFallsBackToEnglishThenToTheTerm) {
  engine.device().language = "German";
  engine_test::LogSpy log;
  Localization localization(engine);
  EXPECT_EQ(localization.Translate("answer_yes"), "Ja");
  EXPECT_EQ(localization.Translate("menu_coin"), "Coin") << "a translation that is not text is skipped";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "\"menu_coin\" is not a text"));
  EXPECT_EQ(localization.Translate("only_english"), "Only");
  EXPECT_EQ(localization.Translate("no_such_term"), "no_such_term");
  // Translate() hides a missing term by returning its name, while GetTranslation() reports it as
  // nullopt.
  EXPECT_EQ(localization.GetTranslation("no_such_term"), std::nullopt);
  EXPECT_TRUE(localization.ContainsTerm("only_english"));
  // "Yes" is a text and not a key, and only keys count as terms.
  EXPECT_FALSE(localization.ContainsTerm("Yes"));
}

TEST_F(LocalizationTest, SwitchingTellsEveryoneOnceAndAnUnknownNameChangesNothing) {
  Localization localization(engine);
  int changes = 0;
  localization.languageChanged.Connect([&] { ++changes; });
  localization.SetCurrentLanguage("Russian");
  // Choosing the language already in use must not signal again, so the count stays at 1.
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(localization.Translate("menu_coin"), "Монетка");

  engine_test::LogSpy log;
  localization.SetCurrentLanguage("Elvish");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(localization.CurrentLanguage(), "Russian");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "no enabled language named \"Elvish\""));
}

TEST_F(LocalizationTest, BrokenOrMissingFilesLeaveTheTermsShowing) {
  Put("i18n/languages.json", "[{\"name\":\"English\"");
  engine_test::LogSpy log;
  Localization localization(engine);
  EXPECT_TRUE(log.Has(LogLevel::Error, "i18n/languages.json is not valid JSON"));
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");
  // The fixture's en.json is still whole on disk, but with an unreadable language list its texts
  // are not used and the term shows.
  EXPECT_EQ(localization.Translate("answer_yes"), "answer_yes");
}

// A start reads the languages it shows and no other: a broken file of a
// language nobody chose says nothing until it is chosen, and then its texts
// fall back to English. Checks over every language still reach them all.
TEST_F(LocalizationTest, ALanguageIsReadWhenFirstAskedFor) {
  Put("i18n/de.json", "{\"answer_yes\":");
  engine_test::LogSpy log;
  Localization localization(engine);
  EXPECT_EQ(localization.Translate("answer_yes"), "Yes");
  EXPECT_FALSE(log.Has(LogLevel::Error, "i18n/de.json")) << "German was read before anyone asked for it";

  localization.SetCurrentLanguage("German");
  EXPECT_EQ(localization.Translate("answer_yes"), "Yes");
  EXPECT_TRUE(log.Has(LogLevel::Error, "i18n/de.json is not valid JSON"));
  localization.SetCurrentLanguage("Russian");
  EXPECT_EQ(localization.Translate("menu_coin"), "Монетка");

  // The first object has already read the old Russian file, so the new content is checked through
  // a fresh one.
  Put("i18n/ru.json", R"({"only_russian":"Только"})");
  Localization fresh(engine);
  EXPECT_TRUE(fresh.ContainsTerm("only_russian"));
  // Terms() lists what the language's own file holds, without the English terms a lookup could
  // fall back to.
  EXPECT_EQ(fresh.Terms("ru"), (std::vector<std::string>{"only_russian"}));
}

}  // namespace
