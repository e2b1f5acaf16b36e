#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Vector2.hpp"

union SDL_Event;
struct _SDL_Sensor;

namespace engine {

class Engine;

// Turns SDL's pointer, finger, text and sensor events into the engine's
// Input. The mouse is the first touch while its left button is down; a right
// click pins a touch where it is, and a right click on a pinned touch lifts
// it, so several fingers can be held on a desktop. SDL's finger events (touch
// screens, and touch pads mapped over the window) are touches of their own
// beside those, each with its own id. Acceleration comes from
// the device's accelerometer; without one, holding S shakes.
class SdlInput {
 public:
  explicit SdlInput(Engine& engine);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);
  // Once the frame's events are in: text input follows the focused field, and
  // without an accelerometer a held S key shakes.
  void AfterEvents();

  static constexpr float kPinRadius = 40;  // screen pixels

 private:
  // Window coordinates (SDL's logical points) to UI screen pixels, y up.
  Vector2 ToScreen(std::uint32_t windowId, float x, float y) const;
  Vector2 FingerToScreen(std::uint32_t windowId, float nx, float ny) const;
  void RightClick(Vector2 position);

  Engine& engine_;
  int mouseTouch_ = -1;
  std::vector<int> pins_;
  // SDL numbers fingers per touch device: (device, finger) to touch id.
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  _SDL_Sensor* accelerometer_ = nullptr;
  bool textInputOn_ = false;
  float shakePhase_ = 0;
  bool shaking_ = false;
};

}  // namespace engine
