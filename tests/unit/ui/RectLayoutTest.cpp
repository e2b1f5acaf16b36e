/*
 * Checks the geometry of UI rectangles and of what is painted in them against numbers worked out
 * by hand. Unless a test sets another screen size, the canvas is 1080 x 1920, so a box at (0, 0)
 * has its centre at (540, 960), and y grows upwards. World corners run from the bottom left over
 * the top left to the top right, as indices 0, 1 and 2. Some results are read straight after a
 * setter, while the vertical group needs a frame to lay out its children.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Text.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

class RectLayoutTest : public test::UiFixture {};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheCorners) {
  engine::GameObject* panel = Box("Panel", {0, 0}, {400, 200});
  engine::GameObject* child = Box("Child", {0, 0}, {0, 0}, panel);
  auto* rect = Rect(child);
  // Stretched over the right half, 10 in from each edge.
  rect->SetAnchors({0.5f, 0}, {1, 1});
  // The size is the span between the anchors plus this delta. The right half of the panel is 200 x
  // 200, so -20 leaves 180 x 180.
  rect->SetSizeDelta({-20, -20});
  rect->SetPivot({0, 0});
  // With the pivot in the lower left corner this is the offset from the lower left of the anchored
  // area, (540, 860), which puts the corners at (550, 870) and (730, 1050).
  rect->SetAnchoredPosition({10, 10});
  const auto corners = rect->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, 540 + 10);
  EXPECT_FLOAT_EQ(corners[0].y, 960 - 100 + 10);
  EXPECT_FLOAT_EQ(corners[2].x, 540 + 200 - 10);
  EXPECT_FLOAT_EQ(corners[2].y, 960 + 100 - 10);
  // The parent grows: the stretched child follows without being touched.
  Rect(panel)->SetSizeDelta({800, 200});
  // The panel's right edge is now at 540 + 400, and the child still ends 10 before it.
  EXPECT_FLOAT_EQ(rect->GetWorldCorners()[2].x, 540 + 400 - 10);
  // A move made through the plain transform (a tween) shows in the anchored position.
  rect->SetLocalPosition(rect->localPosition() + engine::Vector3{5, 0, 0});
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 15);
}

TEST_F(RectLayoutTest, TheCanvasCoversTheScreenAtTheScalerFactorAndSwitchesModes) {
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  struct Case {
    engine::Vector2 screen;
    engine::CanvasScaler::ScreenMatchMode mode;
    float match;
    float factor;
  };
  using Mode = engine::CanvasScaler::ScreenMatchMode;
  // The factors compare the screen with 1080 x 1920. Match 0 takes the width ratio and 1 the
  // height ratio; Expand takes the smaller, here 2048 / 1920 and not 1536 / 1080. For 2160 x 1920
  // the ratios are 2 and 1, and a match of 0.5 blends them as powers, 2^0.5 = 1.414, where a plain
  // average would give 1.5.
  for (const Case& c : {Case{{1080, 1920}, Mode::MatchWidthOrHeight, 0, 1}, Case{{540, 960}, Mode::MatchWidthOrHeight, 0, 0.5f},
                        Case{{1536, 2048}, Mode::MatchWidthOrHeight, 1, 2048.0f / 1920},
                        Case{{1536, 2048}, Mode::Expand, 0, 2048.0f / 1920},
                        Case{{2160, 1920}, Mode::MatchWidthOrHeight, 0.5f, 1.4142135f}}) {
    engine.input().SetScreenSize(c.screen);
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // No frame runs in this test, so the new screen and scaler settings are applied by hand.
    canvas->Refresh();
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5) << c.screen.x << "x" << c.screen.y;
    const auto corners = canvas->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[2].x, c.screen.x, 1e-2);
    EXPECT_NEAR(corners[2].y, c.screen.y, 1e-2);
  }
  // World space keeps its own placement, and gets it back after a screen mode.
  canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  canvas->rectTransform()->SetSizeDelta({4, 2});
  canvas->rectTransform()->SetLocalScale({1, 1, 1});
  canvas->rectTransform()->SetLocalPosition({1, 1, 0});
  // A screen mode takes over the size, scale and position just set. The right edge goes to 2160,
  // the width of the last screen in the table, and afterwards comes back to 1 + 4 / 2 = 3.
  canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
  EXPECT_NEAR(canvas->rectTransform()->GetWorldCorners()[2].x, 2160, 1e-2);
  canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->GetWorldCorners()[2].x, 3);
}

TEST_F(RectLayoutTest, AVerticalGroupStacksItsChildrenAndItsFitterSizesIt) {
  engine::GameObject* column = Box("Column", {0, 0}, {300, 10});
  auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
  // Left, right, top, bottom: the inner width is 300 - 20 = 280, and the first row starts 20 below
  // the top.
  group->padding = {10, 10, 20, 20};
  group->spacing = 5;
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandHeight = false;
  // The column is made only 10 high, so the 175 checked below can come only from the fitter.
  column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  std::vector<engine::RectTransform*> rows;
  for (float h : {50.0f, 80.0f}) {
    engine::GameObject* row = Box("Row", {0, 0}, {10, 10}, column);
    row->AddComponent<engine::LayoutElement>()->preferredHeight = h;
    rows.push_back(Rect(row));
  }
  engine::GameObject* hidden = Box("Hidden", {0, 0}, {10, 999}, column);
  hidden->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(Rect(column)->size().y, 20 + 50 + 5 + 80 + 20) << "inactive children take no room";
  // The column grows about its centre, so its top is at 960 + 87.5 = 1047.5. The rows then start
  // at 1027.5 and, after 50 and the spacing of 5, at 972.5.
  const float top = 960 + Rect(column)->size().y / 2;
  auto c0 = rows[0]->GetWorldCorners(), c1 = rows[1]->GetWorldCorners();
  EXPECT_FLOAT_EQ(c0[1].y, top - 20);
  EXPECT_FLOAT_EQ(c1[1].y, top - 20 - 50 - 5);
  EXPECT_FLOAT_EQ(c1[0].x, 540 - 150 + 10);
  EXPECT_FLOAT_EQ(rows[1]->size().x, 280) << "controlled width fills the inner width";
}

TEST_F(RectLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  engine::GameObject* box = Box("Label", {0, 0}, {550, 100});
  auto* text = box->AddComponent<engine::Text>();
  text->SetText("0123456789");  // 10 glyphs of 0.55 em with the stand-in metrics
  text->bestFit = true;
  text->minSize = 10;
  text->maxSize = 200;
  // The metrics are set on the class, not on this label, so they are chosen before anything is
  // measured.
  engine::Text::SetMetrics(nullptr);
  EXPECT_EQ(text->EffectiveFontSize(), 83) << "1.2 em high: 100 / 1.2 rounds down to 83";
  // Now the width decides: ten glyphs take 5.5 em, and 110 / 5.5 = 20, while the height would
  // still allow 83. In the first case the width would have allowed 100.
  Rect(box)->SetSizeDelta({110, 100});
  EXPECT_EQ(text->EffectiveFontSize(), 20);
  Rect(box)->SetSizeDelta({1, 1});
  EXPECT_EQ(text->EffectiveFontSize(), 10) << "never below the minimum";
}

}  // namespace

namespace {

class ImageFillTest : public test::UiFixture {};

// The filled part of a 200 x 200 image, as the fan's triangles cover it.
float CoveredArea(const std::vector<engine::Vector2>& fan) {
  float area = 0;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const engine::Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

TEST_F(ImageFillTest, TheFanCoversTheFilledShareFromItsOriginInItsDirection) {
  engine::GameObject* o = Box("Dial", {0, 0}, {200, 200});
  auto* image = o->AddComponent<engine::Image>();
  image->type = engine::Image::Type::Filled;
  const engine::Rect r = Rect(o)->rect();
  // The sweep is by angle: at each eighth of a turn the area is that share too.
  for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 1.0f}) {
    image->SetFillAmount(amount);
    EXPECT_NEAR(CoveredArea(image->RadialFan(r)), 40000 * amount, 1) << amount;
  }
  // A quarter from the bottom, clockwise, is the lower-left quarter; counter-clockwise the lower right.
  image->SetFillAmount(0.25f);
  image->fillOrigin = engine::Image::Origin360::Bottom;
  image->fillClockwise = true;
  auto fan = image->RadialFan(r);
  // The last point is where the sweep stops. The rectangle is centred on the origin, so a quarter
  // turn from (0, -100) ends at (-100, 0) clockwise and at (100, 0) the other way.
  EXPECT_FLOAT_EQ(fan.back().x, -100);
  EXPECT_NEAR(fan.back().y, 0, 1e-3);
  image->fillClockwise = false;
  fan = image->RadialFan(r);
  EXPECT_FLOAT_EQ(fan.back().x, 100);
  image->SetFillAmount(3);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "clamped";
}

}  // namespace

namespace {

// Records what text a graphic asks to be drawn.
class TextRecorder : public engine::UiPainter {
 public:
  void Triangles(const std::vector<engine::UiVertex>&, const std::string&) override {}
  // Keeps a copy of each request, so the test can read it after Paint has returned.
  void Text(const engine::UiTextRequest& request) override { texts.push_back(request); }
  void PushClip(const engine::Rect&) override {}
  void PopClip() override {}
  std::vector<engine::UiTextRequest> texts;
};

class TextPaintTest : public test::UiFixture {};

TEST_F(TextPaintTest, ATurnedLabelKeepsItsFontSizeAndItsCentre) {
  engine::GameObject* box = Box("Label", {100, 50}, {300, 60});
  auto* text = box->AddComponent<engine::Text>();
  text->SetText("Yes");
  text->fontSize = 40;
  for (float degrees : {0.0f, 60.0f, -60.0f, 180.0f}) {
    Rect(box)->SetLocalEulerAngles({0, 0, degrees});
    // A new recorder for each angle, so exactly one request is expected every time.
    TextRecorder recorder;
    text->Paint(recorder);
    ASSERT_EQ(recorder.texts.size(), 1u);
    const engine::UiTextRequest& drawn = recorder.texts[0];
    EXPECT_NEAR(drawn.fontSize, 40, 0.01f) << degrees << " degrees";
    // The width must be the label's own, not that of the box around the turned label, which at 60
    // degrees would be 300 x 0.5 + 60 x 0.87, about 202.
    EXPECT_NEAR(drawn.rect.width, 300, 0.01f) << degrees << " degrees";
    EXPECT_NEAR(drawn.rect.x + drawn.rect.width / 2, 540 + 100, 0.01f) << degrees << " degrees";
  }
}

}  // namespace
