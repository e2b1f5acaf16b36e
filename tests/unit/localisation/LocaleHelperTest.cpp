/*
 * Checks how the app chooses its locale and looks up texts in the properties files of that
 * locale's folder. LocaleHelper holds an ordered list of locales and settles on one when it is
 * added to an object, from the stored key or the device language, so tests set those first.
 * TextHelper, tested directly at the end, loads all files of a locale and remembers which one it
 * has loaded. Lookups that find nothing return the key.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/Context.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "app/localisation/TextHelper.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/storage/Resources.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using app::LocaleHelper;
using app::LocaleItem;
using engine::LogLevel;

class LocaleHelperTest : public ::testing::Test {
 protected:
  // The resources get the folder while it is still empty. Tests write their files afterwards, but
  // before the locale is loaded.
  LocaleHelperTest() { engine.SetResources(std::make_unique<engine::Resources>(std::vector{folder.path()})); }

  void Put(const std::string& relative, const std::string& text) {
    const auto path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Each call creates another object with a helper of its own, so a loop can try several starting
  // states on one engine.
  LocaleHelper* Make(std::vector<LocaleItem> items) {
    return engine.scene().CreateObject("Context")->AddComponent<LocaleHelper>(std::move(items));
  }
  // The order matters: next and previous walk along it, and the first item is the fallback.
  static std::vector<LocaleItem> EnRuDe() { return {{"en", {"English"}}, {"ru", {"Russian"}}, {"de", {"German"}}}; }

  engine_test::TempFolder folder;
  engine::Engine engine;
};

TEST_F(LocaleHelperTest, NextAndPreviousWrapAroundWithoutChangingTheLocale) {
  engine.preferences().SetString(LocaleHelper::PrefName, "de");
  LocaleHelper* helper = Make(EnRuDe());
  // German is last in the list, so next wraps to English. Asking does not move the position, as
  // the key checked below is still "de".
  EXPECT_EQ(helper->GetNextLocale(), "en");
  EXPECT_EQ(helper->GetPrevLocale(), "ru");
  EXPECT_EQ(helper->GetCurrentLocaleKey(), "de");
  helper->SetLocale("en");
  // From the first item, previous wraps to the last.
  EXPECT_EQ(helper->GetPrevLocaleKey(), "de");
  EXPECT_EQ(helper->GetNextLocaleKey(), "ru");
}

TEST_F(LocaleHelperTest, TheStartLocaleComesFromTheStoredKeyOrTheDeviceLanguage) {
  struct Case {
    const char* stored;
    const char* deviceLanguage;
    const char* expected;
  };
  const Case cases[] = {
      {"ru", "German", "ru"},   // a stored choice wins
      {"", "German", "de"},     // nothing stored: the device language
      {"xx", "Russian", "ru"},  // a stored key that names no locale
      {"EN", "Russian", "ru"},  // keys compare case-sensitively
      {"", "Klingon", "en"},    // a language no item lists: the first item
  };
  for (const Case& c : cases) {
    // Both sources are set before Make(), because the key is read right after it with no frame run
    // in between.
    engine.preferences().SetString(LocaleHelper::PrefName, c.stored);
    engine.device().language = c.deviceLanguage;
    EXPECT_EQ(Make(EnRuDe())->GetCurrentLocaleKey(), c.expected) << c.stored << " / " << c.deviceLanguage;
  }
}

TEST_F(LocaleHelperTest, SetLocaleStoresTheKeyAsGivenEvenWhenItNamesNoLocale) {
  LocaleHelper* helper = Make(EnRuDe());
  helper->SetLocale("xx");
  EXPECT_EQ(engine.preferences().GetString(LocaleHelper::PrefName), "xx");
  // The stored key and the current one differ here: "xx" is kept in the preferences, while the
  // helper works as if on the first item, so next is "ru".
  EXPECT_EQ(helper->GetCurrentLocaleKey(), "en");
  EXPECT_EQ(helper->GetNextLocale(), "ru");
}

TEST_F(LocaleHelperTest, TextsComeFromAllFilesOfTheLocaleAndMissingKeysShowAsThemselves) {
  Put("Languages/ru/a.properties", "yes=Да\n");
  Put("Languages/ru/b.properties", "no=Нет\n");
  engine.preferences().SetString(LocaleHelper::PrefName, "ru");
  engine_test::LogSpy log;
  LocaleHelper* helper = Make(EnRuDe());
  // "yes" and "no" come from different files of the same folder, and "maybe" is in neither.
  EXPECT_EQ(helper->GetText(std::vector<std::string>{"yes", "no", "maybe"}),
            (std::vector<std::string>{"Да", "Нет", "maybe"}));
  EXPECT_TRUE(log.Has(LogLevel::Debug, "[TextHelper] load: ru"));
}

TEST_F(LocaleHelperTest, ARedundantContextCopyLoadsNothing) {
  Put("Languages/en/a.properties", "yes=Yes\n");
  engine::GameObject* object = engine.scene().CreateObject("Context");
  // The context is marked before the helper is added, since the helper would otherwise load its
  // texts on being added.
  object->AddComponent<app::Context>()->SetRedundant(true);
  engine_test::LogSpy log;
  LocaleHelper* helper = object->AddComponent<LocaleHelper>(EnRuDe());
  EXPECT_EQ(helper->GetText("yes"), "yes");
  EXPECT_FALSE(log.Has(LogLevel::Debug, "[TextHelper] load"));
}

TEST_F(LocaleHelperTest, ADuplicateKeyAcrossFilesIsLoggedAndTheLocaleIsRetriedNextTime) {
  Put("Languages/en/a.properties", "title=First\n");
  Put("Languages/en/b.properties", "title=Second\nother=x\n");
  app::TextHelper texts;
  engine_test::LogSpy log;
  texts.SetLocale("en");
  // a.properties was read before the clash in b.properties, and its text stays usable although the
  // load as a whole failed.
  EXPECT_EQ(texts.GetText("title"), "First");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Languages/en/b.properties: An item with the same key"));
  // With no locale recorded as loaded, the same SetLocale() call below is not taken for a repeat.
  EXPECT_EQ(texts.currentLocaleKey(), std::nullopt);

  // A second spy, so the load message of the first try cannot pass for that of the retry.
  engine_test::LogSpy again;
  texts.SetLocale("en");
  EXPECT_TRUE(again.Has(LogLevel::Debug, "[TextHelper] load: en")) << "not marked loaded, so it loads again";
}

TEST_F(LocaleHelperTest, ALocaleWithoutFilesShowsEveryKey) {
  app::TextHelper texts;
  texts.SetLocale("fr");
  EXPECT_EQ(texts.GetText("dialog_ok"), "dialog_ok");
  // Created after the first SetLocale(), so a load message could come only from the second call.
  engine_test::LogSpy log;
  texts.SetLocale("fr");
  EXPECT_FALSE(log.Has(LogLevel::Debug, "[TextHelper] load")) << "the same locale twice loads once";
}

}  // namespace
