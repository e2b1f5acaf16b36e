#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace test {

// An overlay canvas over a 1080 x 1920 screen at scale 1, so canvas units are
// screen pixels; widgets are placed by their centre from the canvas centre.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    // Fed in the input phase, before the UI step, as a backend feeds it.
    engine.AddFrameStep(engine::FramePhase::Input, [this] {
      for (auto& feed : feeds_) feed(engine.input());
      feeds_.clear();
    });
    engine.input().SetScreenSize({1080, 1920});
    canvasObject = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  engine::GameObject* Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                          engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine.scene().CreateObject<engine::RectTransform>(name, parent ? parent : canvasObject);
    auto* rect = Rect(o);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    return o;
  }
  engine::Button* MakeButton(const std::string& name, engine::Vector2 centre, engine::Vector2 size = {200, 100},
                             engine::GameObject* parent = nullptr) {
    engine::GameObject* o = Box(name, centre, size, parent);
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
  }
  static engine::RectTransform* Rect(engine::GameObject* o) {
    return dynamic_cast<engine::RectTransform*>(o->transform());
  }
  // Screen point (y up) of a canvas point given from the canvas centre.
  static engine::Vector2 At(engine::Vector2 fromCentre) { return {540 + fromCentre.x, 960 + fromCentre.y}; }

  void Frame() { engine.RunFrame(1.0 / 60.0); }
  // Runs `feed` in the next frame's input phase.
  void Feed(std::function<void(engine::Input&)> feed) { feeds_.push_back(std::move(feed)); }
  void Down(engine::Vector2 fromCentre, int finger = 0) {
    Feed([=](engine::Input& in) { in.TouchDown(finger, At(fromCentre)); });
  }
  void MoveTo(engine::Vector2 fromCentre, int finger = 0) {
    Feed([=](engine::Input& in) { in.TouchMove(finger, At(fromCentre)); });
  }
  void Up(int finger = 0) {
    Feed([=](engine::Input& in) { in.TouchUp(finger); });
  }
  void Key(const std::string& name) {
    Feed([=](engine::Input& in) { in.SetKey(name, true); });
    Frame();
    Feed([=](engine::Input& in) { in.SetKey(name, false); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A press and release at one point, a frame each.
  void Tap(engine::Vector2 fromCentre, int finger = 0) {
    Down(fromCentre, finger);
    Frame();
    Up(finger);
    Frame();
  }
  // Press, move in steps (a frame each), and release unless told not to.
  void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5, bool release = true) {
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    if (!release) return;
    Up();
    Frame();
  }

  engine::Engine engine;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  std::vector<std::function<void(engine::Input&)>> feeds_;
};

}  // namespace test
