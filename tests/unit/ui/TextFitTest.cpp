// Line breaking and fitting with the stand-in metrics (0.55 em a glyph,
// lines 1.2 em), on a canvas whose units are pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/LineBreaker.hpp"
#include "engine/ui/Text.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

// Ten pixels a code point.
float Width(std::string_view line) {
  float n = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a Cyrillic letter of
  // two bytes adds 10, not 20.
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) n += 10;
  return n;
}

TEST(LineBreaker, BreaksWhereALineMayEnd) {
  struct Case {
    const char* what;
    std::string text;
    float width;
    std::vector<std::string> lines;
    bool cut;
  };
  // The limit is inclusive: "Concentrez-" is 11 letters, 110 wide, and stays whole at width 110. A
  // width of 0 sets no limit, so "b c" is not broken there. Empty text still gives one empty line,
  // not an empty list.
  const Case cases[] = {
      {"fits on one line", "Yes", 100, {"Yes"}, false},
      {"words kept whole, spaces dropped at the ends", "Ask a question and tap", 100, {"Ask a", "question", "and tap"}, false},
      {"Cyrillic counted in letters, not bytes", "Весьма сомнительно", 120, {"Весьма", "сомнительно"}, false},
      {"after a hyphen", "Concentrez-vous", 110, {"Concentrez-", "vous"}, false},
      {"a newline always breaks", "a\nb c", 0, {"a", "b c"}, false},
      {"a word too wide alone is cut between letters", "Wahrscheinlichkeit", 60, {"Wahrsc", "heinli", "chkeit"}, true},
      {"empty", "", 100, {""}, false},
  };
  for (const Case& c : cases) {
    const auto result = engine::LineBreaker::Wrap(c.text, c.width, Width);
    EXPECT_EQ(result.lines, c.lines) << c.what;
    EXPECT_EQ(result.cutInsideWord, c.cut) << c.what;
  }
}

// Labels here are sized by best fit between 10 and 100, so an expected size is the box divided by
// the text's extent in em, rounded down.
class TextFitTest : public test::UiFixture {
 protected:
  engine::Text* Label(const std::string& text, engine::Vector2 size) {
    engine::Text::SetMetrics(nullptr);
    auto* label = Box("Label", {0, 0}, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->bestFit = true;
    label->minSize = 10;
    label->maxSize = 100;
    return label;
  }
};

TEST_F(TextFitTest, WrappingLetsALongTextReadLargerOnMoreLines) {
  engine::Text* label = Label("aaaa bbbb", {220, 200});
  EXPECT_EQ(label->EffectiveFontSize(), 44) << "one line of 9 glyphs: 220 / 4.95";
  label->wrap = true;
  // Width no longer limits: four glyphs are 2.2 em, so 220 would allow size 100. Two lines are 2.4
  // em high, and 200 / 2.4 = 83.3 gives 83.
  EXPECT_EQ(label->EffectiveFontSize(), 83) << "two lines of 4: 200 / 2.4 high";
  EXPECT_EQ(label->CurrentLayout().lines, (std::vector<std::string>{"aaaa", "bbbb"}));
  label->maxLines = 1;
  EXPECT_EQ(label->EffectiveFontSize(), 44);
}

TEST_F(TextFitTest, AWordIsNeverCutToReadLargerButAtTheMinimumItOverflowsVisibly) {
  engine::Text* label = Label("Wahrscheinlichkeit", {100, 400});
  label->wrap = true;
  // The box is high enough for two lines, and at size 20 two halves of nine letters would be 99 px
  // wide. The result stays at 10 because a layout that cuts a word does not count as fitting.
  EXPECT_EQ(label->EffectiveFontSize(), 10) << "18 glyphs of 5.5 px fit 100 px at size 10 only";
  EXPECT_TRUE(label->CurrentLayout().fits);
  label->minSize = 20;
  EXPECT_FALSE(label->CurrentLayout().fits) << "too wide even at its smallest";
}

TEST_F(TextFitTest, InATrianglePointingDownTheTextTakesTheWideTopBandAndShortTextsStandAtTheCentre) {
  engine::Text* label = Label("one two three four", {400, 400});
  label->shape = {{0, 1}, {0.5f, 0}, {1, 1}};
  label->maxLines = 3;
  // `wrap` is not set here; the shape alone makes the text break into lines.
  const engine::Text::Layout long_ = label->CurrentLayout();
  ASSERT_TRUE(long_.fits);
  EXPECT_GT(long_.lines.size(), 1u);
  EXPECT_GT(long_.box.y + long_.box.height, 380) << "the longest block stands by the wide edge";
  // Every corner of the block lies inside the triangle.
  for (float y : {long_.box.y, long_.box.y + long_.box.height}) {
    // Half the triangle's width at height y: 0 at the tip, 200 at the top edge, 400 up. The checks
    // allow half a pixel for rounding.
    const float half = 200 * y / 400;
    EXPECT_GE(long_.box.x, 200 - half - 0.5f);
    EXPECT_LE(long_.box.x + long_.box.width, 200 + half + 0.5f);
  }

  label->SetText("ok");
  // The cap keeps the block small, 33 by 36 px, so it has room at the centroid, whose height is (1
  // + 0 + 1) / 3 of the box, about 266.7.
  label->maxSize = 30;
  const engine::Text::Layout short_ = label->CurrentLayout();
  EXPECT_EQ(short_.fontSize, 30);
  EXPECT_NEAR(short_.box.y + short_.box.height / 2, 400 * 2.0f / 3, 2) << "at the triangle's centre";
  EXPECT_NEAR(short_.box.x + short_.box.width / 2, 200, 0.5f);
}

// Stand-in widths that count how often a line is measured.
class CountingMetrics : public engine::TextMetrics {
 public:
  int measured = 0;
  float LineWidth(std::string_view line, int pixelSize) override {
    ++measured;
    // Ten a glyph over 20 makes half an em a glyph, a little narrower than the built-in 0.55.
    return Width(line) * static_cast<float>(pixelSize) / 20;
  }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize) * 1.2f; }
};

TEST_F(TextFitTest, AStillTextIsMeasuredOnceNotEveryFrame) {
  engine::Text* label = Label("same", {300, 100});
  auto metrics = std::make_shared<CountingMetrics>();
  // This must come after Label(), which resets the metrics to null.
  engine::Text::SetMetrics(metrics);
  const int size = label->EffectiveFontSize();
  const int once = metrics->measured;
  EXPECT_GT(once, 0);
  Frames(3);
  EXPECT_EQ(label->EffectiveFontSize(), size);
  EXPECT_EQ(metrics->measured, once) << "nothing changed, nothing measured";
  Rect(label->gameObject())->SetLocalScale({1.02f, 1.02f, 1});
  // The size is worked out on request, so the call matters although its result is dropped: without
  // it a stale layout would go unnoticed.
  label->EffectiveFontSize();
  EXPECT_EQ(metrics->measured, once) << "a breath of scale, as the floating ball's, keeps the lines";
  Rect(label->gameObject())->SetLocalScale({1.5f, 1.5f, 1});
  label->EffectiveFontSize();
  EXPECT_GT(metrics->measured, once) << "a real change of scale lays the text out again";
  Rect(label->gameObject())->SetLocalScale({1, 1, 1});
  label->EffectiveFontSize();

  label->SetText("same but longer");
  // Fifteen glyphs at half an em are 7.5 em, so 300 px allow size 40, against 83 for "same".
  EXPECT_LT(label->EffectiveFontSize(), size);
  EXPECT_GT(metrics->measured, once);
  const int twice = metrics->measured;
  ASSERT_GT(twice, once);
  Rect(label->gameObject())->SetSizeDelta({3000, 100});
  EXPECT_EQ(label->EffectiveFontSize(), 83) << "the box grew: as large as 100 / 1.2 high allows";
  EXPECT_GT(metrics->measured, twice);
  // Puts the shared metrics back, so later tests don't measure with this counter.
  engine::Text::SetMetrics(nullptr);
}

}  // namespace
