#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine_test {

// An engine stepping exact 1/60 s frames, its tween manager, one object to
// move and one plain float to tween through a getter and a setter.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // Runs until `seconds` of app time have passed since the start.
  void RunTo(double seconds) {
    while (engine.clock().frameCount() < static_cast<std::uint64_t>(seconds * 60 + 0.5)) engine.RunFrame(kFrame);
  }
  engine::Tween FloatTo(float end, double duration) { return FloatTo(value, end, duration); }
  engine::Tween FloatTo(float& field, float end, double duration) {
    float* f = &field;
    return tweens.To<float>([f] { return *f; }, [f](const float& v) { *f = v; }, end, duration);
  }

  engine::Engine engine;
  engine::TweenManager& tweens = engine.Subsystem<engine::TweenManager>();
  engine::GameObject* object = engine.scene().CreateObject("Target");
  engine::Transform* transform = object->transform();
  float value = 0;
};

}  // namespace engine_test
