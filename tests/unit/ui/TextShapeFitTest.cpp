// Best fit in a shape, with the stand-in metrics (0.55 em a glyph, lines
// 1.2 em), against trying every size from the largest down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

// Stand-in widths that count how often a line is measured.
class CountingMetrics : public engine::TextMetrics {
 public:
  int measured = 0;
  float LineWidth(std::string_view line, int pixelSize) override {
    ++measured;
    std::size_t n = 0;
    for (unsigned char c : line)
      if ((c & 0xC0) != 0x80) ++n;
    return static_cast<float>(n) * static_cast<float>(pixelSize) * 0.55f;
  }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize) * 1.2f; }
};

class TextShapeFitTest : public test::UiFixture {
 protected:
  TextShapeFitTest() { engine::Text::SetMetrics(metrics); }
  ~TextShapeFitTest() override { engine::Text::SetMetrics(nullptr); }

  // The largest size from max down to min whose layout fits, each tried alone.
  static int EverySizeTried(engine::Text& label, int minSize, int maxSize) {
    label.bestFit = false;
    int found = minSize;
    for (int size = maxSize; size >= minSize; --size) {
      label.fontSize = size;
      if (label.CurrentLayout().fits) {
        found = size;
        break;
      }
    }
    label.fontSize = found;
    return found;
  }

  std::shared_ptr<CountingMetrics> metrics = std::make_shared<CountingMetrics>();
};

// A smaller size may need one line more in a narrower band, so fit is not
// monotonic over sizes; the size found must still be the largest that fits,
// with the lines it fits with.
TEST_F(TextShapeFitTest, TheSizeIsTheLargestThatFitsAsIfEverySizeWereTried) {
  const std::vector<engine::Vector2> down = {{0.23f, 0.65f}, {0.5f, 0.19f}, {0.77f, 0.65f}};
  const std::vector<engine::Vector2> up = {{0, 0}, {1, 0}, {0.5f, 1}};
  const std::vector<engine::Vector2> diamond = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
  const std::vector<std::string> texts = {"Yes",
                                          "Ask a question and tap the ball",
                                          "Concentrez-vous et demandez encore",
                                          "Весьма сомнительно",
                                          "Wahrscheinlichkeit",
                                          "It is decidedly so, without a doubt, you may rely on it"};
  for (const auto* shape : {&down, &up, &diamond})
    for (int maxLines : {0, 3})
      for (float side : {200.0f, 640.0f})
        for (const std::string& text : texts) {
          auto* label = Box("Label", {0, 0}, {side, side})->AddComponent<engine::Text>();
          label->SetText(text);
          label->shape = *shape;
          label->maxLines = maxLines;
          label->minSize = 10;
          label->maxSize = 70;
          label->bestFit = true;
          const engine::Text::Layout found = label->CurrentLayout();
          const int expected = EverySizeTried(*label, 10, 70);
          const std::string what = text + ", " + std::to_string(maxLines) + " lines at most, side " +
                                   std::to_string(static_cast<int>(side)) + ", shape of " +
                                   std::to_string(shape->size()) + " corners";
          EXPECT_EQ(found.fontSize, expected) << what;
          EXPECT_EQ(found.lines, label->CurrentLayout().lines) << what;
          EXPECT_EQ(found.fits, label->CurrentLayout().fits) << what;
          engine.scene().Destroy(label->gameObject());
        }
  Frame();
}

// The ball's prompt in its triangle: found by halving within each count of
// lines, not by laying it out at every size from the largest down.
TEST_F(TextShapeFitTest, TheBallsPromptIsFoundWithoutTryingEverySize) {
  auto* label = Box("Label", {0, 0}, {600, 600})->AddComponent<engine::Text>();
  label->SetText("Ask a question and tap the ball");
  label->shape = {{0.23f, 0.65f}, {0.5f, 0.19f}, {0.77f, 0.65f}};
  label->maxLines = 3;
  label->minSize = 12;
  label->maxSize = 56;
  label->bestFit = true;
  metrics->measured = 0;
  const int size = label->EffectiveFontSize();
  const int halving = metrics->measured;
  metrics->measured = 0;
  EXPECT_EQ(EverySizeTried(*label, 12, 56), size);
  const int everySize = metrics->measured;
  EXPECT_LT(halving * 2, everySize) << "halving measured " << halving << " lines, every size " << everySize;
}

}  // namespace
