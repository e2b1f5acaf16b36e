/*
 * Checks the components that adapt the camera, the canvas, the top bar and dialog cards to the
 * shape of the screen. Each test sets a screen size, and device data where needed, builds a small
 * scene and compares it with a table of screens. That order matters: the camera, tablet and top
 * bar components are judged straight after AddComponent, with no frame in between. The dialog card
 * is given a few frames first, and one test resizes the window under it.
 */
#include <gtest/gtest.h>

#include "app/view/CamResizer.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "app/view/TabletResizer.hpp"
#include "app/view/ViewUtils.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

class ScreenFittingTest : public ::testing::Test {
 protected:
  void Screen(int width, int height) { engine.Subsystem<engine::Renderer>().SetOutputSize({width, height}); }
  engine::Engine engine;
};

TEST_F(ScreenFittingTest, TheCameraSeesMoreHeightOnlyOnScreensTallerThanSixteenByNine) {
  struct Case {
    int width, height;
    float halfHeight;
  };
  // On 1080 by 2340 the width seen at 16:9, 6.4 × 9 / 16 = 3.6 units to each side, is kept, so
  // half the height becomes 3.6 × 2340 / 1080 = 7.8. Wider screens stay at 6.4.
  const Case cases[] = {{1080, 1920, 6.4f}, {1080, 2340, 7.8f}, {1536, 2048, 6.4f}, {1920, 1080, 6.4f}};
  for (const Case& c : cases) {
    Screen(c.width, c.height);
    engine::GameObject* object = engine.scene().CreateObject("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    object->AddComponent<app::CamResizer>();
    EXPECT_NEAR(camera->orthographicSize(), c.halfHeight, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(app::ViewUtils::ScreenHalfHeight(), c.halfHeight, 1e-3);
    // The half width follows from the half height at a fixed 4.8 to 6.4 and not from the real
    // screen width: 7.8 gives 5.85.
    EXPECT_NEAR(app::CamResizer::ScreenHalfWidth(), c.halfHeight / 6.4f * 4.8f, 1e-3);
  }
}

TEST_F(ScreenFittingTest, OnlyScreensWiderThanSevenTenthsSwitchTheUiToTheTabletLayout) {
  struct Case {
    int width, height;
    float referenceWidth;
  };
  // 1536 / 2048 = 0.75 switches. 700 / 1000 is exactly 0.7 and keeps 1080, so the limit itself
  // does not count as a tablet.
  const Case cases[] = {{1536, 2048, 1050}, {700, 1000, 1080}, {1080, 1920, 1080}, {2048, 1536, 1050}};
  for (const Case& c : cases) {
    Screen(c.width, c.height);
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    object->AddComponent<app::TabletResizer>();
    EXPECT_EQ(scaler->referenceResolution.x, c.referenceWidth) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenFittingTest, TheTopBarMovesBelowTheNotchAndOneDeviceFamilyByAFixedOffset) {
  struct Case {
    const char* model;
    float inset;
    float expectedY;
  };
  // A notch of 96 moves the bar from -20 to -116. The last two models get -20 - 85 = -105 whatever
  // the inset says, and the match ignores letter case and a maker's name in front.
  const Case cases[] = {{"Pixel 7", 0, -20}, {"Pixel 7", 96, -116}, {"HUAWEI ANE-LX1", 96, -105}, {"ane-al00", 0, -105}};
  for (const Case& c : cases) {
    // The model and the inset must be set before the component is added, because the bar is
    // checked without running a frame.
    engine.device().model = c.model;
    engine.device().safeAreaTopInset = c.inset;
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("TopBar");
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchoredPosition({30, -20});
    object->AddComponent<app::SafeAreaTopResizer>();
    EXPECT_EQ(rect->anchoredPosition().x, 30) << c.model << ": a corner button stays in its corner";
    EXPECT_EQ(rect->anchoredPosition().y, c.expectedY) << c.model << " / " << c.inset;
  }
}

// A card built for a phone keeps its size where it fits and shrinks as a whole
// where it does not: always inside the width share, below the notch and above
// the menu, on phones, tablets and a landscape desktop window alike.
TEST_F(ScreenFittingTest, ADialogCardStaysBetweenTheNotchAndTheMenuOnEveryScreenShape) {
  struct Case {
    int width, height;
    float notch;
    bool shrinks;
  };
  // The 1080 by 1920 screen comes twice. Without a notch the 1380 high card fits; with a notch of
  // 400 and the menu's 200, just 1320 units are left, so it must shrink.
  const Case cases[] = {{720, 1280, 0, false},   {1080, 1920, 0, false}, {1080, 2400, 0, false},
                        {1440, 3200, 110, false}, {1536, 2048, 0, true},  {2048, 2732, 0, true},
                        {1920, 1080, 0, true},    {1080, 1920, 400, true}};
  // In canvas units, not pixels; the check against the screen multiplies it by the canvas scale.
  constexpr float kMenu = 200;
  const engine::Vector2 design{980, 1380};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
    Screen(c.width, c.height);
    engine.device().safeAreaTopInset = c.notch;
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    // Goes on after the scaler has its reference size, since on wide screens it replaces the width
    // set above.
    canvas->AddComponent<app::TabletResizer>();
    engine::GameObject* dialogs = engine.scene().CreateObject<engine::RectTransform>("Dialogs", canvas);
    static_cast<engine::RectTransform*>(dialogs->transform())->StretchToParent();
    engine::GameObject* card = engine.scene().CreateObject<engine::RectTransform>("Panel", dialogs);
    auto* cardRect = static_cast<engine::RectTransform*>(card->transform());
    cardRect->SetSizeDelta(design);
    // The card starts 40 above the centre, so a fit has to take account of where it sits as well
    // as how big it is.
    cardRect->SetAnchoredPosition({0, 40});
    card->AddComponent<app::DialogCardFitter>()->bottomReserve = kMenu;
    // The checks read the final rectangle on the screen, so the canvas scale and the card get a
    // few frames to settle.
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);

    auto& ui = engine.Subsystem<engine::UiSystem>();
    const engine::Rect r = ui.ScreenRect(*cardRect);  // y counts up from the bottom
    const float pixelsPerUnit = canvas->GetComponent<engine::Canvas>()->scaleFactor();
    // The half pixel allowed in the checks below absorbs rounding from canvas units to pixels.
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.width, c.width + 0.5f) << name;
    EXPECT_LE(r.width, app::DialogCardFitter::kWidthShare * c.width + 0.5f) << name;
    EXPECT_NEAR(r.x + r.width / 2, c.width / 2.0f, 0.5f) << name << ": centred";
    EXPECT_GE(r.y, kMenu * pixelsPerUnit - 0.5f) << name << ": clear of the menu";
    EXPECT_LE(r.y + r.height, c.height - c.notch + 0.5f) << name << ": below the notch";
    // The design width in pixels is the size without shrinking. Comparing with the flag catches a
    // card that shrinks without need as well as one that fails to shrink.
    EXPECT_EQ(r.width < design.x * pixelsPerUnit - 0.5f, c.shrinks) << name;
    // 980 / 1380 = 0.71 must survive, so width and height shrink by the same factor.
    EXPECT_NEAR(r.width / r.height, design.x / design.y, 1e-3) << name << ": shrunk as a whole";
    engine.scene().Destroy(canvas);
    // The frame after Destroy lets the old canvas go before the next screen builds its own.
    engine.RunFrame(1.0 / 60.0);
  }
}

// A window resized after the card opened refits it.
TEST_F(ScreenFittingTest, ACardRefitsWhenTheWindowIsResized) {
  Screen(1080, 1920);
  engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
  engine::GameObject* card = engine.scene().CreateObject<engine::RectTransform>("Panel", canvas);
  auto* cardRect = static_cast<engine::RectTransform*>(card->transform());
  cardRect->SetSizeDelta({980, 1380});
  card->AddComponent<app::DialogCardFitter>()->bottomReserve = 200;
  for (int i = 0; i < 2; ++i) engine.RunFrame(1.0 / 60.0);
  // The card fits at first, which shows that the smaller scale below comes from the resize.
  EXPECT_EQ(cardRect->localScale().x, 1);
  // Nothing is added or called on the card after this; the component has to notice the new size by
  // itself within the next frames.
  Screen(1920, 1080);
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);
  const engine::Rect r = engine.Subsystem<engine::UiSystem>().ScreenRect(*cardRect);
  // The fit works through the scale and leaves the card's own size to its designer.
  EXPECT_LT(cardRect->localScale().x, 1);
  EXPECT_LE(r.y + r.height, 1080.5f);
}

}  // namespace
