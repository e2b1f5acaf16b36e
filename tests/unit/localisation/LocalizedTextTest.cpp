/*
 * Checks the components that put localized texts and pictures on UI objects, inside the running
 * app. A label's text comes from a key in its scene, from a call in code or from an exact string
 * that is not looked up, and the tests settle which of these wins and when. Calls from code show
 * at once, while what the scene gives is applied when the component starts, so those tests run a
 * frame before looking. The picture tests set the locale before they create the object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/localisation/LocaleHelper.hpp"
#include "app/localisation/LocalizedImage.hpp"
#include "app/localisation/LocalizedText.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using app::LocalizedText;

class LocalizedTextTest : public test::AppFixture {
 protected:
  // The table is written and made the engine's resource before LoadMain(), so the app finds these
  // texts when it loads English.
  void SetUp() override {
    const auto file = tables / "Languages" / "en" / "texts.properties";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "a=A\nb=B\nc=C\nleft={0:00} left\n";
    engine.SetResources(std::make_unique<engine::Resources>(std::vector{tables.path()}));
    LoadMain();
  }
  // Text is added before LocalizedText, which writes into it. An empty sceneKey stands for a label
  // with no key from its scene. The scene owns the object, so the pointers returned are only
  // borrowed.
  std::pair<LocalizedText*, engine::Text*> Make(const std::string& sceneKey = "") {
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("Label");
    auto* text = object->AddComponent<engine::Text>();
    return {object->AddComponent<LocalizedText>(sceneKey), text};
  }
  engine_test::TempFolder tables;
};

TEST_F(LocalizedTextTest, EverySettingOperationShowsWhatItShould) {
  auto [localized, text] = Make();
  // All cases run on one label in turn, so each must also fully replace what the one before left.
  // With "{1} / {0}" the arguments a and b are translated first and then placed, giving "B / A",
  // and {0:00} turns 7 into "07".
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { localized->SetText("a"); }, "A"},
      {[&] { localized->SetText("missing"); }, "missing"},
      {[&] { localized->SetText(""); }, ""},
      {[&] { localized->SetMultiText(", ", std::vector<std::string>{"a", "b", "c"}); }, "A, B, C"},
      {[&] { localized->SetMultiText(", ", std::vector<std::string>{"b"}); }, "B"},
      {[&] { localized->SetFormattedMultiText("{1} / {0}", std::vector<std::string>{"a", "b"}); }, "B / A"},
      {[&] { localized->SetText("left", {std::int64_t{5}}); }, "05 left"},
      {[&] { localized->SetMultiText(" ", std::vector<app::TextItem>{{"left", {{std::int64_t{7}}}}, {"a", {}}}); },
       "07 left A"},
      {[&] { localized->SetExactText("12"); }, "12"},
  };
  for (const auto& [operation, shown] : cases) {
    operation();
    // Read with no frame in between: each operation updates the label immediately.
    EXPECT_EQ(text->text(), shown);
  }
}

TEST_F(LocalizedTextTest, AnExactTextSurvivesAReloadUntilTheNextSetting) {
  auto [localized, text] = Make();
  localized->SetText("a");
  localized->SetExactText("12");
  // The reload must not bring back "a", the last key set before the exact text.
  localized->ReloadText();
  EXPECT_EQ(text->text(), "12");
  localized->SetText("b");
  EXPECT_EQ(text->text(), "B");
}

TEST_F(LocalizedTextTest, TextSetByCodeBeforeTheStartWinsOverTheScenesKey) {
  auto [byCode, codeText] = Make("a");
  byCode->SetText("b");
  auto [untouched, sceneText] = Make("c");
  auto [exact, exactText] = Make("a");
  exact->SetExactText("7");
  // This frame starts the three components. Only the one that code left alone takes its scene's
  // key, "c".
  Frames(1);
  EXPECT_EQ(codeText->text(), "B");
  EXPECT_EQ(sceneText->text(), "C");
  EXPECT_EQ(exactText->text(), "7");
}

TEST_F(LocalizedTextTest, WithoutATextFieldNothingHappens) {
  auto* localized = engine.scene().CreateObject("Bare")->AddComponent<LocalizedText>("a");
  localized->SetText("b");
  localized->SetColor(engine::Color::Black());
  Frames(1);
  // Nothing can be read back without a Text, so reaching this line is the whole check.
  SUCCEED();
}

}  // namespace

namespace {

class LocalizedImageTest : public test::AppFixture {};

TEST_F(LocalizedImageTest, TheCurrentLocalesPictureShowsAtItsOwnSizeAndOthersGetTheFirst) {
  struct Case {
    const char* locale;
    const char* sprite;
    float width;
  };
  LoadMain();
  // Russian has its own entry and takes its width of 300. German has none and gets the first
  // picture, but the object keeps its own width of 500 instead of the 200 in that entry.
  for (const Case& c : {Case{"ru", "ru.svg", 300}, Case{"de", "en.svg", 500}}) {
    app::Context::LocaleHelper()->SetLocale(c.locale);
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("Logo");
    // A size that matches neither entry, so a change of width can only come from the component.
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({500, 100});
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<app::LocalizedImage>(std::vector<app::LocalizedImageData>{
        {"en", "en.svg", {200, 80}}, {"ru", "ru.svg", {300, 90}}});
    Frames(1);
    EXPECT_EQ(image->sprite(), c.sprite) << c.locale;
    EXPECT_EQ(static_cast<engine::RectTransform*>(object->transform())->sizeDelta().x, c.width) << c.locale;
  }
}

}  // namespace
