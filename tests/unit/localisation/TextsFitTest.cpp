// Every text of every screen and dialog, in every language, at a phone's two
// common sizes: its measured lines stay inside its box.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/i18n/Localization.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

// Walks from the object up to the root and puts each parent's name in front, so a label in a panel
// on a canvas reads canvas/panel/label.
std::string PathOf(const engine::GameObject* object) {
  std::string path = object->name();
  for (const engine::Transform* t = object->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class TextsFitTest : public test::AppFixture, public ::testing::WithParamInterface<engine::Vector2> {
 protected:
  // Texts looked at over all calls of Overflowing(). The test needs it at the end, since a screen
  // that never appeared would also report no overflow.
  int checked = 0;
  // The texts drawn now that run out of their box, one line each.
  std::vector<std::string> Overflowing(const std::string& where) {
    std::vector<std::string> found;
    for (engine::Text* text : engine.scene().FindObjectsOfType<engine::Text>()) {
      // Inactive or empty texts and those outside a canvas are not drawn, so they are neither
      // counted nor measured.
      if (text->text().empty() || !text->isActiveAndEnabled() || !text->canvas()) continue;
      // Counted before the input field check, so texts inside fields add to the total although
      // they are not measured.
      ++checked;
      // What a user types is theirs to make long; the field scrolls it.
      if (text->transform()->parent() && text->transform()->parent()->gameObject()->GetComponent<engine::InputField>())
        continue;
      const engine::Text::Layout& layout = text->CurrentLayout();
      // The layout's own verdict decides; the sizes below only go into the message.
      if (layout.fits) continue;
      const engine::Vector2 box = text->rectTransform()->size();
      std::ostringstream line;
      line << where << ": " << PathOf(text->gameObject()) << " \"" << text->text() << "\" at " << layout.fontSize
           << " needs " << layout.box.width << "x" << layout.box.height << " in " << box.x << "x" << box.y;
      found.push_back(line.str());
    }
    return found;
  }
};

// For each language this measures the main screen, then the ball's answers, then one copy of each
// template. Overflows are collected rather than asserted one by one, so a single run lists them
// all.
TEST_P(TextsFitTest, NoTextOfAnyTemplateRunsOutOfItsBoxInAnyLanguage) {
  // Set before loading, so that the screen is laid out for this size from its first frame.
  engine.input().SetScreenSize(GetParam());
  LoadMain();
  Frames(3);
  engine::GameObject* canvas = nullptr;
  // Looks for a canvas that is drawn on the screen and has no parent. The template copies go under
  // it; if several match, the last one is used.
  for (engine::Canvas* c : engine.scene().FindObjectsOfType<engine::Canvas>())
    if (c->renderMode() != engine::Canvas::RenderMode::WorldSpace && !c->transform()->parent()) canvas = c->gameObject();
  ASSERT_NE(canvas, nullptr);

  auto& localization = engine.Subsystem<engine::Localization>();
  // Lower limits on both lists, because the loops below would pass without measuring anything if a
  // list were empty.
  ASSERT_GE(localization.GetAllLanguages().size(), 6u);
  ASSERT_GE(engine.scene().templates().Names().size(), 10u);
  std::vector<std::string> overflowing;
  int answersShown = 0;
  for (const std::string& language : localization.GetAllLanguages()) {
    localization.SetCurrentLanguage(language);
    // Gives the scene two frames in the new language before its texts are measured.
    Frames(2);
    for (const auto& line : Overflowing(language + " main screen")) overflowing.push_back(line);
    // The ball's triangle shows every answer in turn.
    for (engine::Text* text : engine.scene().FindObjectsOfType<engine::Text>()) {
      if (text->gameObject()->name() != "_answerText") continue;
      for (const std::string& term : localization.Terms(localization.CurrentLanguageCode())) {
        // rfind with position 0 can match only at the start, so this keeps the terms that begin
        // with "answer_".
        if (term.rfind("answer_", 0) != 0) continue;
        text->SetText(localization.Translate(term));
        ++answersShown;
        // Measured straight after SetText() with no frame between, so it relies on CurrentLayout()
        // describing the text just set.
        if (!text->CurrentLayout().fits)
          overflowing.push_back(language + " ball: \"" + text->text() + "\" at " +
                                std::to_string(text->CurrentLayout().fontSize) + " leaves the triangle");
      }
    }
    for (const std::string& name : engine.scene().templates().Names()) {
      engine::GameObject* copy = engine.scene().Instantiate(name, canvas);
      if (!copy) continue;
      // A hidden copy would be skipped by Overflowing() and its texts would go unmeasured.
      copy->SetActive(true);
      Frames(2);
      for (const auto& line : Overflowing(language + " " + name)) overflowing.push_back(line);
      // Removed, and given a frame to go, before the next template is measured; otherwise its
      // texts would be reported again under the next name.
      engine.scene().Destroy(copy);
      Frames(1);
    }
  }
  // More than 50 texts per language on average: with six languages, at least 301.
  EXPECT_GT(checked, 50 * static_cast<int>(localization.GetAllLanguages().size())) << "the screens were built";
  EXPECT_GT(answersShown, 0) << "the ball's answers were tried";
  std::string all;
  for (const auto& line : overflowing) all += line + "\n";
  EXPECT_TRUE(overflowing.empty()) << overflowing.size() << " texts run out of their box:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TextsFitTest, ::testing::Values(engine::Vector2{1080, 1920}, engine::Vector2{720, 1280}),
                         [](const auto& info) {
                           // Whole numbers give names such as 1080x1920; printing the floats
                           // directly would add a decimal point, which a test name may not hold.
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
