// What a frame of tweens costs: the manager stepping N value tweens (and the
// ball's two floating sequences per object) against a floor that does the
// same easing and setter calls in a plain loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_TweenFloats(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.Subsystem<engine::TweenManager>();
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  for (float& v : values)
    tweens.To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1, 3)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  for (auto _ : state) tweens.Step(kFrame, kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFloats)->Arg(10)->Arg(100)->Arg(1000);

// The floor: per value its own clock, the same ease and the same
// std::function setter, without the manager.
void BM_FloorFloats(benchmark::State& state) {
  std::vector<float> values(static_cast<std::size_t>(state.range(0)));
  std::vector<double> clocks(values.size());
  std::vector<std::function<void(const float&)>> setters;
  for (float& v : values) setters.push_back([&v](const float& x) { v = x; });
  for (auto _ : state) {
    for (std::size_t i = 0; i < setters.size(); ++i) {
      clocks[i] += kFrame;
      const double leg = std::fmod(clocks[i], 6.0);
      const double t = leg < 3 ? leg / 3 : 2 - leg / 3;
      setters[i](static_cast<float>(engine::EvaluateEase(engine::Ease::InOutSine, t)));
    }
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloorFloats)->Arg(10)->Arg(100)->Arg(1000);

// Floating objects: a vertical and a sideways yoyo sequence each, moving the
// object's world y and x.
void BM_TweenFloatingSequences(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.Subsystem<engine::TweenManager>();
  for (int i = 0; i < state.range(0); ++i) {
    auto* t = engine.scene().CreateObject("Ball")->transform();
    tweens.NewSequence()
        .Append(tweens.MoveY(t, 0.05f, 3).SetEase(engine::Ease::InOutSine))
        .Append(tweens.MoveY(t, -0.05f, 3).SetEase(engine::Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Yoyo);
    tweens.NewSequence()
        .Append(tweens.MoveX(t, 0.05f, 2.4).SetEase(engine::Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Step(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFloatingSequences)->Arg(1)->Arg(100);

// Making tweens that end at once: what "set at once" tweens cost a frame.
void BM_TweenMakeAndFinish(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.Subsystem<engine::TweenManager>();
  float value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i)
      tweens.To<float>([&value] { return value; }, [&value](const float& x) { value = x; }, 1, 0);
    tweens.Step(kFrame, kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenMakeAndFinish);

void BM_TweenIdleStep(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.Subsystem<engine::TweenManager>();
  for (auto _ : state) tweens.Step(kFrame, kFrame);
}
BENCHMARK(BM_TweenIdleStep);

}  // namespace
