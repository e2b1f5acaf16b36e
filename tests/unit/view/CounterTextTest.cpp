/*
 * Steps the number counters frame by frame through the app fixture and checks both the stored
 * value and the text on screen. Make builds each counter on a new object and points `text` at that
 * object's text component, so a check on `text` concerns the counter made last. A target set with
 * `false` jumps and gives the starting state; one set with `true` runs, and the expected numbers
 * take a frame as 1/60 s.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/view/CounterText.hpp"
#include "app/view/DoubleCounterText.hpp"
#include "app/view/LibraryCounterText.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using ::testing::ElementsAre;

class CounterTextTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }
  template <typename Counter>
  Counter* Make() {
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("Counter");
    text = object->AddComponent<engine::Text>();
    object->AddComponent<app::LocalizedText>();
    return object->AddComponent<Counter>();
  }
  // Runs frames and notes every text shown, without repeats.
  std::vector<std::string> Shown(int frames) {
    // The starting text goes in before the first frame, so the result is never empty and back()
    // has an element to read.
    std::vector<std::string> seen{text->text()};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (seen.back() != text->text()) seen.push_back(text->text());
    }
    return seen;
  }
  engine::Text* text = nullptr;
};

TEST_F(CounterTextTest, ARunTakesItsDurationButNeverGoesSlowerThanTheMinimumSpeed) {
  struct Case {
    double to;
    double speed;
    int framesToEnd;
  };
  // 100 units fill the full second at 100 a second. 5 units would crawl at 5 a second, so the
  // minimum of 20 applies and the run ends after 5 / 20 = 0.25 s, or 15 frames.
  for (const Case& c : {Case{100, 100, 60}, Case{5, 20, 15}}) {
    auto* counter = Make<app::CounterText>();
    int completions = 0;
    counter->SetCompleteHandler([&] { ++completions; });
    counter->SetTargetValue(c.to, true);
    EXPECT_EQ(counter->changeSpeed(), c.speed);
    Frames(c.framesToEnd - 1);
    EXPECT_LT(counter->displayedValue(), c.to);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(counter->displayedValue(), c.to);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(CounterTextTest, TheAppCounterShowsTheFloorAndTheToolkitCounterCutsTowardsZero) {
  auto* app = Make<app::CounterText>();
  app->SetTargetValue(-3, false);
  std::vector<double> changes;
  app->SetChangeHandler([&](double, double change) { changes.push_back(change); });
  app->SetTargetValue(2, true);  // 20 units a second: a whole number every 3 frames
  // Each frame adds 1/3: after one frame -2.67 still floors to -3, and the 5 units take 15 frames.
  EXPECT_THAT(Shown(15), ElementsAre("-3", "-2", "-1", "0", "1", "2"));
  EXPECT_FALSE(changes.empty());

  auto* library = Make<app::library::view::CounterText>();
  library->SetTargetValue(-3, false);
  library->SetTargetValue(2, true);
  Frames(2);  // -3 + 2 × 20/60 = -2.33
  // A floor would give -3 here.
  EXPECT_EQ(text->text(), "-2");
  EXPECT_EQ(library->displayedValue(), -2);
}

TEST_F(CounterTextTest, AJumpToTheValueShownStillReportsCompletionAtOnce) {
  auto* counter = Make<app::CounterText>();
  counter->SetTargetValue(7, false);
  int completions = 0;
  counter->SetCompleteHandler([&] { ++completions; });
  // There is no distance to cover, so the handler runs inside this call, before a frame passes,
  // and the speed stays 0.
  counter->SetTargetValue(7, true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(counter->changeSpeed(), 0);
}

TEST_F(CounterTextTest, ANewTargetDuringARunStartsFromTheShownValue) {
  auto* counter = Make<app::CounterText>();
  counter->SetTargetValue(100, true);
  Frames(30);  // at 50
  // The second run covers 50 units in a full second of its own, hence 50 a second, reported
  // without a sign although the value falls.
  counter->SetTargetValue(0, true);
  EXPECT_NEAR(counter->changeSpeed(), 50, 1e-4);  // frame times are 32-bit floats
  Frames(60);
  EXPECT_EQ(counter->displayedValue(), 0);
}

TEST_F(CounterTextTest, TheTextFormsFollowTheType) {
  auto* counter = Make<app::CounterText>();
  counter->SetFormatString("{0:000} pts");
  counter->SetTargetValue(7.9, false);
  EXPECT_EQ(text->text(), "007 pts");
  counter->SetCustomFormatter([](double v) { return "#" + std::to_string(static_cast<int>(v)); });
  // The formatter wins over the format string, which is still set and would give "012 pts".
  counter->SetTargetValue(12, false);
  EXPECT_EQ(text->text(), "#12");

  auto* real = Make<app::DoubleCounterText>();
  real->SetTargetValue(2.25, false);
  EXPECT_EQ(text->text(), "2.25");
}

}  // namespace
