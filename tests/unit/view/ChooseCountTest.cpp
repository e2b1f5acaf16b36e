/*
 * Checks how a count is chosen with buttons or a digit keyboard, how the result for that count is
 * rounded and shown, and how the dialog hands the choice over. The views are put together by hand:
 * bare objects are created, and their texts and buttons are assigned to the view's reference
 * fields. Setup() then gives the rate and the range, after which the tests invoke clicks or call
 * the view directly and compare the count and the text on show.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/localisation/LocalizedText.hpp"
#include "app/view/GameMovingObject.hpp"
#include "app/view/ChooseCountDialog.hpp"
#include "app/view/KeyboardChooseCountView.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using ::testing::ElementsAre;

class ChooseCountTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }
  engine::GameObject* Rect(const char* name, engine::GameObject* parent = nullptr) {
    return engine.scene().CreateObject<engine::RectTransform>(name, parent);
  }
  // Puts both components on one object, because Shown() looks for the plain Text beside the
  // localised one to read what ended up on screen.
  app::LocalizedText* TextOn(engine::GameObject* object) {
    object->AddComponent<engine::Text>();
    return object->AddComponent<app::LocalizedText>();
  }
  template <typename View>
  View* MakeView() {
    engine::GameObject* root = Rect("Chooser");
    auto* view = root->AddComponent<View>();
    view->_countText = engine::Ref<app::LocalizedText>(TextOn(Rect("_countText", root)));
    view->_resultValueText = engine::Ref<app::LocalizedText>(TextOn(Rect("_resultValueText", root)));
    view->_lessButton = engine::Ref<engine::Button>(Rect("_lessButton", root)->AddComponent<engine::Button>());
    view->_moreButton = engine::Ref<engine::Button>(Rect("_moreButton", root)->AddComponent<engine::Button>());
    // Runs after the references are set, so whatever the view does in its first frame finds them.
    Frames(1);
    return view;
  }
  std::string Shown(const engine::Ref<app::LocalizedText>& text) {
    return text->gameObject()->GetComponent<engine::Text>()->text();
  }
};

TEST_F(ChooseCountTest, StartsAtTheMaximumAndStepsWithTheSizeOfTheNumberInsideTheRange) {
  auto* view = MakeView<app::ChooseCountView>();
  view->Setup(1, 1, 50);
  EXPECT_EQ(view->Count(), 50);
  std::vector<std::int64_t> seen;
  // Invokes the click event directly, with no touch involved, and notes the count after it.
  auto tap = [&](const engine::Ref<engine::Button>& b) {
    b->onClick.Invoke();
    seen.push_back(view->Count());
  };
  tap(view->_moreButton);
  tap(view->_lessButton);
  view->SetCount(5);
  tap(view->_lessButton);
  view->SetCount(1);
  tap(view->_lessButton);
  // At the maximum of 50 "more" changes nothing. "Less" takes 10 from 50 and 1 from 5, and at the
  // minimum of 1 it changes nothing.
  EXPECT_THAT(seen, ElementsAre(50, 40, 4, 1));
  EXPECT_EQ(Shown(view->_countText), "1");

  // Stepping up uses the power of ten with as many digits as the count: 99 steps by 10, 100 by
  // 100. Counts below 1 step by 1.
  const std::pair<std::int64_t, std::int64_t> up[] = {{9, 1}, {10, 10}, {99, 10}, {100, 100}, {-5, 1}, {123456789, 100000000}};
  for (const auto& [count, step] : up) EXPECT_EQ(app::ChooseCountView::StepUp(count), step) << count;
  // Stepping down uses the largest power of ten strictly below the count, so it undoes a step up
  // across a boundary: 9 goes up by 1 to 10, and 10 goes down by 1 to 9, not by 10 to 0.
  const std::pair<std::int64_t, std::int64_t> down[] = {{10, 1}, {11, 10}, {100, 10}, {101, 100}, {100000001, 100000000}};
  for (const auto& [count, step] : down) EXPECT_EQ(app::ChooseCountView::StepDown(count), step) << count;
}

TEST_F(ChooseCountTest, TheResultRoundsUpOnlyPastTheFloatNoise) {
  auto* view = MakeView<app::ChooseCountView>();
  view->SetResultTextKey("{0}");  // a key the tables lack shows as itself: the bare pattern
  // Must exist before the calls whose log lines it is asked about.
  engine_test::LogSpy log;
  view->Setup(0.15f, 0, 1000);
  view->SetCount(100);
  // 0.15f is slightly more than 0.15, so the product is a hair over 15; plain rounding up would
  // show 16. For 7 the product is about 1.05, a real fraction, and shows 2.
  EXPECT_EQ(Shown(view->_resultValueText), "15");
  EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "[CCV] UpdateView : 100; True; True; 15; "));
  view->SetCount(7);
  EXPECT_EQ(Shown(view->_resultValueText), "2");
  // A function passed to Setup() replaces rate times count. The count is back at the maximum as
  // well: 1000 * 3 is shown, not 7 * 3.
  view->Setup(0.15f, 0, 1000, [](std::int64_t count, float) { return count * 3; });
  EXPECT_EQ(Shown(view->_resultValueText), "3000");
}

TEST_F(ChooseCountTest, TheKeyboardTypesAtTheEndAndDeletesTheLastDigit) {
  auto* view = MakeView<app::KeyboardChooseCountView>();
  view->Setup(1, 0, 1000);
  // Setup() starts at the maximum, so the count is cleared before typing.
  view->SetCount(0);
  std::vector<std::int64_t> seen;
  for (int digit : {1, 2, 3}) {
    // A digit is appended by count * 10 + digit, 12 becoming 123; deleting divides by ten and
    // drops the remainder, down to 0, which the range allows.
    view->OnNumberInput(digit);
    seen.push_back(view->Count());
  }
  for (int i = 0; i < 3; ++i) {
    view->OnDeleteNumber();
    seen.push_back(view->Count());
  }
  EXPECT_THAT(seen, ElementsAre(1, 12, 123, 12, 1, 0));
}

TEST_F(ChooseCountTest, AKeyboardParkedEightUnitsAwaySlidesInOverAFifthOfASecond) {
  engine::GameObject* object = engine.scene().CreateObject("Keyboard");
  // The place where the object stands before it is hidden is the one Show() brings it back to, x =
  // 0.
  object->transform()->SetPosition({0, -3, 0});
  object->AddComponent<app::GameMovingObject>();
  auto* keyboard = object->AddComponent<app::Keyboard>();
  keyboard->_hiddenPosition = {8, -3};
  keyboard->HideImmediately();
  Frames(2);
  EXPECT_NEAR(object->transform()->position().x, 8, 1e-4);
  keyboard->Show();
  Frames(6);
  EXPECT_LT(object->transform()->position().x, 8);
  EXPECT_GT(object->transform()->position().x, 0);
  // With the six before, 13 frames: one more than a fifth of a second takes at 60 frames a second.
  Frames(7);
  EXPECT_NEAR(object->transform()->position().x, 0, 1e-4);
}

TEST_F(ChooseCountTest, TheDialogAcceptsOncePerShowing) {
  engine::GameObject* root = Rect("ChooseCountDialog");
  // Kept inactive while the components and the button reference are put in place; Show() comes
  // after that.
  root->SetActive(false);
  auto* view = root->AddComponent<app::ChooseCountView>();
  auto* dialog = root->AddComponent<app::ChooseCountDialog>();
  dialog->_acceptButton = engine::Ref<engine::Button>(Rect("_acceptButton", root)->AddComponent<engine::Button>());
  int applied = 0;
  // The handler receives the rate given to Setup() and the view's count, 9 here because nobody
  // moved it from the maximum.
  dialog->Setup(0.5f, 1, 9).SetApplyHandler([&](float rate, std::int64_t count) {
    ++applied;
    EXPECT_EQ(rate, 0.5f);
    EXPECT_EQ(count, 9);
  });
  dialog->Show(nullptr);
  Frames(1);
  dialog->_acceptButton->onClick.Invoke();
  // A second click during the same showing must not reach the handler, or the choice would be
  // applied twice.
  dialog->_acceptButton->onClick.Invoke();
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(view->Count(), 9);
}

}  // namespace
