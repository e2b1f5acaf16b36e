// Real multi-touch through the SDL backend: finger events from touch screens
// and touch pads become touches of their own beside the mouse.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/SdlInput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Each test gets its own engine, hidden window and SdlInput. Events are built by hand and given
// straight to Handle(), so no event loop and no real touch device are involved.
class SdlFingerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here leaves SetUp() early and skips the test body, but gtest still calls
    // TearDown(), which is why that checks window before destroying it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("fingers", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    sdl = std::make_unique<engine::SdlInput>(e);
  }
  void TearDown() override {
    // The input goes before the window and the video subsystem, so it never outlives the SDL state
    // it was made on.
    sdl.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // x and y are fractions of the window from its top left corner, as SDL reports fingers, so y
  // grows downwards here. A finger is known by device and finger together.
  void Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = SDL_GetWindowID(window);
    sdl->Handle(event);
  }
  // Unlike Finger(), this takes x and y in window pixels. It serves both button-down and button-up
  // events.
  void Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = SDL_GetWindowID(window);
    sdl->Handle(event);
  }

  engine::Engine e;
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::SdlInput> sdl;
};

TEST_F(SdlFingerInputTest, FingersAreTouchesInScreenPixelsWithYUp) {
  Finger(SDL_FINGERDOWN, 7, 1, 0.25f, 0.75f);
  Finger(SDL_FINGERDOWN, 7, 2, 0.5f, 0.5f);
  const engine::Input& input = e.input();
  ASSERT_EQ(input.touchesDown(), 2);
  EXPECT_FLOAT_EQ(input.GetTouchDown(0)->position.x, 0.25f * kWidth);
  // SDL's 0.75 from the top is 1 - 0.75 = 0.25 from the bottom, so y is 0.25 * 960 = 240.
  EXPECT_FLOAT_EQ(input.GetTouchDown(0)->position.y, 0.25f * kHeight);
  Finger(SDL_FINGERMOTION, 7, 2, 0.6f, 0.1f);
  EXPECT_FLOAT_EQ(input.GetTouchDown(1)->position.x, 0.6f * kWidth);
  EXPECT_FLOAT_EQ(input.GetTouchDown(1)->position.y, 0.9f * kHeight);
  Finger(SDL_FINGERUP, 7, 1, 0.25f, 0.75f);
  // No new frame has begun, yet the lifted finger no longer counts as down, and index 0 now means
  // finger 2, at 0.6 * 540 = 324.
  ASSERT_EQ(input.touchesDown(), 1);
  EXPECT_FLOAT_EQ(input.GetTouchDown(0)->position.x, 0.6f * kWidth);
}

TEST_F(SdlFingerInputTest, TheSameFingerNumberOnTwoDevicesIsTwoTouches) {
  // A touch screen and a touch pad both number their first finger 0.
  Finger(SDL_FINGERDOWN, 1, 0, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2, 0, 0.9f, 0.9f);
  EXPECT_EQ(e.input().touchesDown(), 2);
  // Lifting the screen's finger leaves the pad's down.
  Finger(SDL_FINGERUP, 1, 0, 0.1f, 0.1f);
  ASSERT_EQ(e.input().touchesDown(), 1);
  EXPECT_FLOAT_EQ(e.input().GetTouchDown(0)->position.x, 0.9f * kWidth);
}

TEST_F(SdlFingerInputTest, TheMouseIsTheFirstFingerBesidePinsAndRealFingers) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);  // a pinned touch
  Finger(SDL_FINGERDOWN, 3, 5, 0.5f, 0.5f);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 800);
  // SDL's copy of the mouse as a finger is not a fourth touch.
  Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 400.0f / kWidth, 800.0f / kHeight);
  // The three are the right button's pin, the real finger and the left button.
  EXPECT_EQ(e.input().touchesDown(), 3);
  Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 800);
  EXPECT_EQ(e.input().touchesDown(), 2);
}

TEST_F(SdlFingerInputTest, AFingerLandingAgainWithoutItsLiftIsOneTouch) {
  Finger(SDL_FINGERDOWN, 4, 9, 0.2f, 0.2f);
  Finger(SDL_FINGERDOWN, 4, 9, 0.3f, 0.3f);
  // The second landing moves the touch it already has, so x is 0.3 * 540 = 162.
  ASSERT_EQ(e.input().touchesDown(), 1);
  EXPECT_FLOAT_EQ(e.input().GetTouchDown(0)->position.x, 0.3f * kWidth);
}

TEST_F(SdlFingerInputTest, LosingFocusLiftsTheFingersAndKeepsThePins) {
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
  Finger(SDL_FINGERDOWN, 4, 1, 0.2f, 0.2f);
  Finger(SDL_FINGERDOWN, 4, 2, 0.4f, 0.2f);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl->Handle(event);
  // Of one pin and two fingers, the pin is what remains.
  EXPECT_EQ(e.input().touchesDown(), 1);
}

}  // namespace
