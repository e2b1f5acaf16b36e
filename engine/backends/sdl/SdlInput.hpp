#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/math/Vector2.hpp"

union SDL_Event;
struct _SDL_Sensor;

namespace engine {

class Engine;

// Turns SDL's pointer, finger, text and sensor events into the engine's
// Input. The mouse is the first touch while its left button is down; a right
// click pins a touch where it is, and a right click on a pinned touch lifts
// it, so several fingers can be held on a desktop. Acceleration comes from
// the device's accelerometer; without one, holding S shakes.
class SdlInput {
 public:
  explicit SdlInput(Engine& engine);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Handle(const SDL_Event& event);

  static constexpr float kPinRadius = 40;  // screen pixels

 private:
  void BeginFrame();
  // Window coordinates (SDL's logical points) to UI screen pixels, y up.
  Vector2 ToScreen(std::uint32_t windowId, float x, float y) const;
  Vector2 FingerToScreen(std::uint32_t windowId, float nx, float ny) const;
  void RightClick(Vector2 position);

  Engine& engine_;
  Signal<>::Connection connection_ = 0;
  int mouseTouch_ = -1;
  std::vector<int> pins_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id to touch id
  _SDL_Sensor* accelerometer_ = nullptr;
  bool textInputOn_ = false;
  float shakePhase_ = 0;
  bool shaking_ = false;
};

}  // namespace engine
