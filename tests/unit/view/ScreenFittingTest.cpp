#include <gtest/gtest.h>

#include "app/view/CamResizer.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "app/view/TabletResizer.hpp"
#include "app/view/ViewUtils.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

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
  const Case cases[] = {{1080, 1920, 6.4f}, {1080, 2340, 7.8f}, {1536, 2048, 6.4f}, {1920, 1080, 6.4f}};
  for (const Case& c : cases) {
    Screen(c.width, c.height);
    engine::GameObject* object = engine.scene().CreateObject("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    object->AddComponent<app::CamResizer>();
    EXPECT_NEAR(camera->orthographicSize(), c.halfHeight, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(app::ViewUtils::ScreenHalfHeight(), c.halfHeight, 1e-3);
    EXPECT_NEAR(app::CamResizer::ScreenHalfWidth(), c.halfHeight / 6.4f * 4.8f, 1e-3);
  }
}

TEST_F(ScreenFittingTest, OnlyScreensWiderThanSevenTenthsSwitchTheUiToTheTabletLayout) {
  struct Case {
    int width, height;
    float referenceWidth;
  };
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
  const Case cases[] = {{"Pixel 7", 0, -20}, {"Pixel 7", 96, -116}, {"HUAWEI ANE-LX1", 96, -105}, {"ane-al00", 0, -105}};
  for (const Case& c : cases) {
    engine.device().model = c.model;
    engine.device().safeAreaTopInset = c.inset;
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("TopBar");
    auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
    rect->SetAnchoredPosition({30, -20});
    object->AddComponent<app::SafeAreaTopResizer>();
    EXPECT_EQ(rect->anchoredPosition().x, 0) << c.model;
    EXPECT_EQ(rect->anchoredPosition().y, c.expectedY) << c.model << " / " << c.inset;
  }
}

}  // namespace
