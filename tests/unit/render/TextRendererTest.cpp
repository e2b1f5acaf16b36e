#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/TextRenderer.hpp"

namespace {

using engine::TextRenderer;

class TextRendererTest : public ::testing::Test {
 protected:
  static TextRenderer& text() {
    static TextRenderer shared;
    return shared;
  }
};

TEST_F(TextRendererTest, TheChosenFontCoversLatinCyrillicAndGreek) {
  ASSERT_TRUE(text().available());
  EXPECT_FALSE(text().fontPath().empty());
  struct Case {
    const char* script;
    const char* sample;
  };
  for (const Case& c : {Case{"Latin", "Decide: yes or no?"}, Case{"Cyrillic", "Съешь же ещё этих булок"},
                        Case{"Greek", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία"}}) {
    EXPECT_TRUE(text().HasGlyphs(c.sample)) << c.script << " would show as boxes";
    const engine::Vector2 size = text().MeasureLine(c.sample, 32);
    EXPECT_GT(size.x, 100) << c.script;
    EXPECT_GT(size.y, 20) << c.script;
    auto line = text().RenderLine(c.sample, {});
    EXPECT_EQ(line->width(), static_cast<int>(std::ceil(text().MeasureLine(c.sample, 32).x))) << c.script;
  }
  // A code point no text font has (private use area) is reported, not hidden.
  EXPECT_FALSE(text().HasGlyphs("\xee\x80\x80"));
}

TEST_F(TextRendererTest, WidthGrowsWithSizeAndText) {
  const float small = text().MeasureLine("Roulette", 20).x;
  EXPECT_GT(text().MeasureLine("Roulette", 40).x, small * 1.8f);
  EXPECT_GT(text().MeasureLine("Roulette wheel", 20).x, small);
  EXPECT_EQ(text().MeasureLine("", 20).x, 0);
  EXPECT_GT(text().MeasureLine("", 20).y, 0) << "an empty line still has a height";
}

// Measuring goes through one face whose size is set for each measure; a
// fitted text hops between sizes, and each measure must be the one a face
// opened at that size gives (a renderer that measures at that size alone).
TEST_F(TextRendererTest, MeasuresHoppingBetweenSizesAreThoseOfEachSizeAlone) {
  const std::string file = text().fontPath();
  ASSERT_FALSE(file.empty());
  const auto renderer = [&file] {
    auto made = std::make_unique<TextRenderer>();
    made->SetFontFinder([file](const std::string&) { return file; });
    return made;
  };
  const auto hopping = renderer();
  for (const char* sample : {"Ask a question and tap the ball", "Задай вопрос"}) {
    for (const bool bold : {false, true}) {
      for (const int size : {21, 14, 10, 24, 12, 21}) {
        SCOPED_TRACE(testing::Message() << sample << " at " << size << (bold ? " bold" : ""));
        const auto alone = renderer();
        const engine::Vector2 expected = alone->MeasureLine(sample, size, bold);
        const engine::Vector2 measured = hopping->MeasureLine(sample, size, bold);
        EXPECT_EQ(measured.x, expected.x);
        EXPECT_EQ(measured.y, expected.y);
        EXPECT_EQ(hopping->LineHeight(size + 1, bold), alone->LineHeight(size + 1, bold));
      }
    }
  }
}

TEST_F(TextRendererTest, WrapsAtWordsAndAlignsLines) {
  const std::string sentence = "one two three four five six seven";
  const float width = text().MeasureLine("one two three", 24).x + 1;
  const auto lines = text().WrapLines(sentence, 24, width);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "one two three");
  for (const auto& line : lines) EXPECT_LE(text().MeasureLine(line, 24).x, width) << line;
  EXPECT_EQ(text().WrapLines("a\nb", 24, 0).size(), 2u) << "a newline always breaks";

  engine::TextStyle style;
  style.pixelSize = 24;
  style.color = engine::Color(1, 0, 0, 1);
  const auto opaqueColumn = [](const engine::Texture& t, bool fromLeft) {
    for (int i = 0; i < t.width(); ++i) {
      const int x = fromLeft ? i : t.width() - 1 - i;
      for (int y = 0; y < t.height(); ++y)
        if (t.GetPixel(x, y).a > 0.5f) return x;
    }
    return -1;
  };
  style.align = engine::TextAlign::Left;
  auto left = text().RenderBlock("ab\nabcdefgh", style, 0);
  style.align = engine::TextAlign::Right;
  auto right = text().RenderBlock("abcdefgh\nab", style, 0);
  EXPECT_EQ(left->width(), right->width());
  EXPECT_LT(opaqueColumn(*left, true), 5);
  EXPECT_GT(opaqueColumn(*right, false), right->width() - 5);
  // The colour is baked in.
  bool sawRed = false;
  for (std::uint32_t p : left->pixels()) sawRed = sawRed || ((p >> 24) > 200 && (p & 0xff) > 200 && ((p >> 8) & 0xff) < 30);
  EXPECT_TRUE(sawRed);
}

TEST_F(TextRendererTest, AnUnreadableFontFileKeepsTheWorkingFont) {
  TextRenderer own;
  const std::string before = own.fontPath();
  engine::Log::Clear();
  EXPECT_FALSE(own.SetFontPath("/nonexistent/font.ttf"));
  EXPECT_EQ(own.fontPath(), before);
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_NE(engine::Log::Entries().back().text.find("[TextRenderer] font '/nonexistent/font.ttf' cannot be opened"),
            std::string::npos);
  EXPECT_GT(own.MeasureLine("still fine", 20).x, 0);
}

// A lookup started ahead chooses what a lookup on first use chooses, and a
// family asked for after it started is the one used.
TEST_F(TextRendererTest, AFontLookedUpAheadIsTheOneFirstUseWouldChoose) {
  TextRenderer ahead;
  ahead.FindFontAhead();
  ahead.FindFontAhead();  // a second call while one runs changes nothing
  EXPECT_EQ(ahead.fontPath(), text().fontPath());
  EXPECT_TRUE(ahead.available());

  TextRenderer changed, direct;
  changed.FindFontAhead();
  changed.SetPreferredFamily("DejaVu Sans Mono");
  direct.SetPreferredFamily("DejaVu Sans Mono");
  EXPECT_EQ(changed.fontPath(), direct.fontPath());

  TextRenderer unused;
  unused.FindFontAhead();  // going away before the lookup ends waits for it
}

TEST_F(TextRendererTest, MalformedUtf8NeitherCrashesNorPassesAsCovered) {
  const std::string broken = "ok\xc3";  // a lead byte with nothing after it
  EXPECT_GT(text().MeasureLine(broken, 20).x, text().MeasureLine("o", 20).x);
  auto texture = text().RenderLine(broken, {});
  EXPECT_GE(texture->width(), 1);
}

}  // namespace
