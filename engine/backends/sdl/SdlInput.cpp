/*
 * Feeds the engine's Input from SDL: SdlBackend::PumpEvents passes each polled event to Handle and
 * calls AfterEvents once the queue is empty. Pointer positions go through ToScreen before they
 * reach Input. The id given to a press is kept in mouseTouch_, pins_ or fingers_, so that later
 * moves and the lift reach the same touch; dropping the id makes later events for it do nothing.
 * AfterEvents handles what depends on the state of the whole frame: switching text input and the
 * simulated shake.
 */
#include "engine/backends/sdl/SdlInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

constexpr float kStandardGravity = SDL_STANDARD_GRAVITY;
// Must match the lower-case name that KeyName in SdlBackend.cpp gives the S key.
constexpr const char* kShakeKey = "s";
constexpr float kShakeG = 2.5f;  // well above any threshold a shake is judged by

}  // namespace

// Opens the first accelerometer SDL lists. If the subsystem does not start or has none,
// accelerometer_ stays null, which is what turns on the S key in AfterEvents.
SdlInput::SdlInput(Engine& engine) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
        accelerometer_ = SDL_SensorOpen(i);
        break;
      }
    }
  }
  if (!accelerometer_) Log::Info("[SdlInput] no accelerometer: hold S to shake");
}

SdlInput::~SdlInput() {
  if (textInputOn_) SDL_StopTextInput();
  // The sensor is closed while its subsystem is still running.
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

// Example: a 450x800 window with a 900x1600 output and a viewport of 900x1400 at (0, 100). Point
// (100, 200) becomes pixel (200, 400), then (200, 1400 - 300) = (200, 1100), since y is flipped
// within the viewport.
Vector2 SdlInput::ToScreen(std::uint32_t windowId, float x, float y) const {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  // These stay zero when the id matches no window; the scaling below then passes x and y through
  // instead of dividing by zero.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  SDL_Renderer* sdlRenderer = window ? SDL_GetRenderer(window) : nullptr;
  // Without an output size, one point counts as one pixel.
  if (!sdlRenderer || SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  // Logical points to output pixels (high-DPI), then into the drawn screen.
  const float px = ww > 0 ? x * static_cast<float>(ow) / static_cast<float>(ww) : x;
  const float py = wh > 0 ? y * static_cast<float>(oh) / static_cast<float>(wh) : y;
  Rect viewport{0, 0, static_cast<float>(ow), static_cast<float>(oh)};
  // Until a Renderer exists, the whole output is the viewport.
  if (Renderer* renderer = engine_.FindSubsystem<Renderer>()) viewport = renderer->viewport();
  return {px - viewport.x, viewport.height - (py - viewport.y)};
}

// Touch screens give fractions of the window, touch pads fractions of the
// pad: either way the fractions span the window.
Vector2 SdlInput::FingerToScreen(std::uint32_t windowId, float nx, float ny) const {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GetMouseFocus();
  int ww = 0, wh = 0;
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  // Passes on the id of the window measured here, so that ToScreen scales by the same size: 0.5
  // across a 450-point window is 225 points.
  return ToScreen(window ? SDL_GetWindowID(window) : windowId, nx * static_cast<float>(ww), ny * static_cast<float>(wh));
}

// Lifts the first pin in range, in the order they were set, not the nearest. With a pin at (100,
// 100), a click at (130, 120) is about 36 pixels away and lifts it; one at (130, 130) is about 42
// away and adds a second.
void SdlInput::RightClick(Vector2 position) {
  Input& input = engine_.input();
  for (auto it = pins_.begin(); it != pins_.end(); ++it) {
    const Touch* touch = input.FindTouch(*it);
    if (touch && (touch->position - position).Magnitude() <= kPinRadius) {
      input.TouchUp(*it);
      pins_.erase(it);
      // Erasing invalidates the iterator, so the loop cannot go on.
      return;
    }
  }
  const int id = input.FreeFingerId();
  input.TouchDown(id, position);
  pins_.push_back(id);
}

void SdlInput::Handle(const SDL_Event& event) {
  Input& input = engine_.input();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
      // A second press while the touch is down is ignored, or the first id would be lost and never
      // lifted.
      if (event.button.button == SDL_BUTTON_LEFT && mouseTouch_ < 0) {
        mouseTouch_ = input.FreeFingerId();
        input.TouchDown(mouseTouch_, ToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        RightClick(ToScreen(event.button.windowID, static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion without the left button held is not a touch, so hovering reports nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || mouseTouch_ < 0) break;
      input.TouchMove(mouseTouch_, ToScreen(event.motion.windowID, static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button == SDL_BUTTON_LEFT && mouseTouch_ >= 0) {
        // Moves to the release point first, so the touch ends where the button was let go.
        input.TouchMove(mouseTouch_, ToScreen(event.button.windowID, static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
        input.TouchUp(mouseTouch_);
        mouseTouch_ = -1;
      }
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      int mx = 0, my = 0;
      // The position is read from SDL's mouse state, while the event supplies the scroll amounts.
      SDL_GetMouseState(&mx, &my);
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Scroll(ToScreen(event.wheel.windowID, static_cast<float>(mx), static_cast<float>(my)),
                   {event.wheel.preciseX * sign, event.wheel.preciseY * sign});
      break;
    }
    case SDL_FINGERDOWN: {
      // The mouse is a touch already; SDL's copy of it as a finger would count it twice.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
      // A finger whose lift was never reported is lifted before it lands again.
      if (auto it = fingers_.find(key); it != fingers_.end()) input.TouchUp(it->second);
      const int id = input.FreeFingerId();
      fingers_[key] = id;
      input.TouchDown(id, FingerToScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
      // Fingers not in the map are ignored, such as those already lifted when focus was lost.
      if (auto it = fingers_.find({event.tfinger.touchId, event.tfinger.fingerId}); it != fingers_.end())
        input.TouchMove(it->second, FingerToScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find({event.tfinger.touchId, event.tfinger.fingerId}); it != fingers_.end()) {
        input.TouchMove(it->second, FingerToScreen(event.tfinger.windowID, event.tfinger.x, event.tfinger.y));
        input.TouchUp(it->second);
        fingers_.erase(it);
      }
      break;
    case SDL_TEXTINPUT:
      input.AddText(event.text.text);
      break;
    case SDL_SENSORUPDATE:
      // Updates carry the sensor's instance id, not the device index it was opened by.
      if (accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        // m/s² with gravity, device axes; the app reads g.
        input.SetAcceleration({event.sensor.data[0] / kStandardGravity, event.sensor.data[1] / kStandardGravity,
                               event.sensor.data[2] / kStandardGravity});
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A drag must not stay stuck down while another window has the mouse.
        if (mouseTouch_ >= 0) input.TouchUp(mouseTouch_);
        mouseTouch_ = -1;
        // Nor fingers whose lifts now go to another window.
        for (const auto& [key, id] : fingers_) input.TouchUp(id);
        fingers_.clear();
      }
      break;
    default:
      break;
  }
}

void SdlInput::AfterEvents() {
  Input& input = engine_.input();
  // SDL is called only when the wish changes, not every frame.
  if (input.textInputWanted() != textInputOn_) {
    textInputOn_ = input.textInputWanted();
    if (textInputOn_) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (accelerometer_) return;
  // An S typed into a text field must not shake.
  if (input.GetKey(kShakeKey) && !input.textInputWanted()) {
    // A rough back-and-forth of a hand shaking the phone.
    shaking_ = true;
    // Six turns a second: at 60 frames a second the phase grows by about 0.63 radians a frame, ten
    // frames a turn. This relies on one call per frame.
    shakePhase_ += engine_.clock().unscaledDeltaTime() * 2 * 3.14159265f * 6;
    // Swings around the resting (0, -1, 0): x stays within ±2.5 g and y between -3.5 and 1.5 g.
    // The 0.7 keeps the two axes out of step.
    input.SetAcceleration({kShakeG * std::sin(shakePhase_), -1 + kShakeG * std::cos(shakePhase_ * 0.7f), 0});
  } else if (shaking_) {
    // Rest is reported once after the key is released; otherwise the last shaken value would
    // remain.
    shaking_ = false;
    input.SetAcceleration({0, -1, 0});
  }
}

}  // namespace engine
