// What one frame of each tool costs as a window draws it in software: the
// logic, then only the parts of the screen that changed, on a target that
// keeps its last frame (a software renderer's window surface). Every figure
// is read against the engine's empty frame drawn whole in the same run; the
// ball floating is also measured at three screen sizes, to see the cost grow
// with the pixels drawn, each beside a floor of the same size. The "redrawn" counter is the share of the screen
// drawn per frame, "draws" the pictures handed to the backend per frame.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/coin/CoinManagerDialog.hpp"
#include "app/fingers/FingerDialog.hpp"
#include "app/random_number/RandomNumberManager.hpp"
#include "app/roulette/RouletteDialog.hpp"
#include "app/view/CounterText.hpp"
#include "bench/support/BenchApp.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace {

using bench::BenchApp;
using bench::kFrame;
using bench::SoftwareTarget;

// A tool put in the state measured; `everyFrame` keeps it there.
struct Scenario {
  std::function<void(BenchApp&)> start;
  std::function<void(BenchApp&)> everyFrame;
};

void Prepare(engine::Engine& engine, const char* theme, int triggerMode) {
  engine.preferences().SetInt("LAST_TOGGLE_KEY", triggerMode);
  engine.preferences().SetString("BALL_THEME_KEY", theme);
}

// What one frame redrew: its share of the screen and the draws it took.
struct Redrawn {
  double share = 0;
  std::size_t draws = 0;
};

Redrawn WindowFrame(BenchApp& app, SoftwareTarget& target, const Scenario& s, int width, int height) {
  if (s.everyFrame) s.everyFrame(app);
  app.engine.RunFrame(kFrame);
  engine::Renderer& renderer = app.engine.Subsystem<engine::Renderer>();
  if (!renderer.DrawIfChanged(target.backend())) return {};
  double area = 0;
  for (const engine::Rect& r : renderer.lastDamage()) area += static_cast<double>(r.width) * r.height;
  return {area / (static_cast<double>(width) * height), renderer.lastDraws()};
}

void Run(benchmark::State& state, const char* theme, int triggerMode, const Scenario& s, int width = bench::kWidth,
         int height = bench::kHeight) {
  BenchApp app("frames", [&](engine::Engine& engine) {
    Prepare(engine, theme, triggerMode);
    // Laid out for this screen before the scene loads, as the app does: art
    // sized from the renderer's pixels is then made for this screen, not
    // for the reference one and scaled.
    engine.Subsystem<engine::Renderer>().SetOutputSize({width, height});
    engine.input().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  });
  SoftwareTarget target(width, height);
  for (int i = 0; i < 60; ++i) WindowFrame(app, target, {}, width, height);  // art rasterised at its sizes
  if (s.start) s.start(app);
  for (int i = 0; i < 60; ++i) WindowFrame(app, target, s, width, height);  // under way
  double redrawn = 0, draws = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const Redrawn frame = WindowFrame(app, target, s, width, height);
    redrawn += frame.share;
    draws += static_cast<double>(frame.draws);
    ++frames;
  }
  state.counters["redrawn"] = frames ? redrawn / static_cast<double>(frames) : 0;
  state.counters["draws"] = frames ? draws / static_cast<double>(frames) : 0;
}

BENCHMARK(bench::EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallFloating(benchmark::State& state) { Run(state, "Ball_Regular", 0, {}); }
BENCHMARK(BM_BallFloating)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_BallShaking(benchmark::State& state) {
  Run(state, "Ball_Regular", 1, {[](BenchApp& app) { app.engine.input().SetAcceleration({0, 3.5f, 0}); }, {}});
}
BENCHMARK(BM_BallShaking)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_SoilFloating(benchmark::State& state) { Run(state, "Ball_Soil", 0, {}); }
BENCHMARK(BM_SoilFloating)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_CoinMidSpin(benchmark::State& state) {
  const auto keepThrowing = [](BenchApp& app) {
    auto* coin = app.Find<app::CoinManagerDialog>();
    if (coin && !coin->throwing()) coin->PlayCoin();
  };
  Run(state, "Ball_Regular", 0, {[=](BenchApp& app) {
                                   app.ShowTool(app::GameDialog::Coin);
                                   keepThrowing(app);
                                 },
                                 keepThrowing});
}
BENCHMARK(BM_CoinMidSpin)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_WheelMidSpin(benchmark::State& state) {
  const auto keepSpinning = [](BenchApp& app) {
    auto* wheel = app.Find<app::RouletteDialog>();
    if (wheel && !wheel->spinning()) wheel->CheckStartWheel();
  };
  Run(state, "Ball_Regular", 0, {[=](BenchApp& app) {
                                   app.ShowTool(app::GameDialog::Roulette);
                                   keepSpinning(app);
                                 },
                                 keepSpinning});
}
BENCHMARK(BM_WheelMidSpin)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_TenFingerRings(benchmark::State& state) {
  const auto keepSelecting = [](BenchApp& app) {
    auto* fingers = app.Find<app::FingerDialog>();
    engine::Button* start = fingers ? fingers->_startButton.get() : nullptr;
    if (start && start->interactable()) start->onClick.Invoke();
  };
  Run(state, "Ball_Regular", 0, {[=](BenchApp& app) {
                                   app.ShowTool(app::GameDialog::Fingers);
                                   for (int id = 0; id < 10; ++id) {
                                     app.engine.input().TouchDown(
                                         id, {150.0f + 195.0f * static_cast<float>(id % 5), 900.0f + 350.0f * (id / 5)});
                                     app.engine.RunFrame(kFrame);
                                   }
                                   keepSelecting(app);
                                 },
                                 keepSelecting});
}
BENCHMARK(BM_TenFingerRings)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RandomNumberCounting(benchmark::State& state) {
  Run(state, "Ball_Regular", 0, {[](BenchApp& app) {
                                   app.ShowTool(app::GameDialog::Random);
                                   auto* tool = app.Find<app::RandomNumberManager>();
                                   if (!tool) return;
                                   // The widest bounds, counting for the whole run.
                                   tool->minNumberText->SetText("-999999999");
                                   tool->maxNumberText->SetText("999999999");
                                   tool->generateNumberText->_duration = 1e6;
                                   tool->_generateButton->onClick.Invoke();
                                 },
                                 {}});
}
BENCHMARK(BM_RandomNumberCounting)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The floating ball at a small phone's, the reference and a large phone's
// pixels. A frame's cost follows the float: a lean turns the ball's face,
// which costs several times an upright frame. A measure over a stretch of
// time would cover less of the float the larger the screen, so each size
// is measured over the same frames: one whole float, two leans and the
// stillness between them.
constexpr int kOneFloatFrames = 500;

void BM_BallFloatingAtSize(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Run(state, "Ball_Regular", 0, {}, width, height);
}
BENCHMARK(BM_BallFloatingAtSize)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kOneFloatFrames);

// The floor of the sizes above: the same share of each screen drawn with no
// app at all, one opaque copy and one blend over a picture's worth of
// pixels, about the layers a floating frame draws per redrawn pixel, by
// pixman straight from screen-sized buffers. How its cost grows from one
// size to the next is how this machine's memory lets a frame of that many
// pixels grow; the ball's figures are read beside it.
void BM_PixelFloorAtSize(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::size_t texels = static_cast<std::size_t>(width) * height;
  std::vector<std::uint32_t> target(texels), backdrop(texels), art(texels);
  const double centreX = width / 2.0, centreY = height / 2.0, radius = width / 2.0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      backdrop[i] = 0xFF000000u | (static_cast<std::uint32_t>(x * 255 / width) << 16) |
                    static_cast<std::uint32_t>(y * 255 / height);
      // A disc fading out from a solid middle: every pixel of it blends.
      const double r = std::hypot(x - centreX, y - centreY) / radius;
      const auto alpha = r < 1 ? static_cast<std::uint32_t>(std::clamp(255 * (1.2 - r), 0.0, 255.0)) : 0u;
      art[i] = (alpha << 24) | ((alpha / 2) << 16) | ((alpha / 3) << 8) | (alpha / 4);
    }
  pixman_image_t* screen = pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, target.data(), width * 4);
  pixman_image_t* under = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, backdrop.data(), width * 4);
  pixman_image_t* over = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, art.data(), width * 4);
  // The share of the screen a floating frame redraws, moving a little each frame.
  const int rows = static_cast<int>(height * 0.54), artTop = (height - rows) / 2;
  int frame = 0;
  for (auto _ : state) {
    const int top = artTop + frame++ % 16 - 8;
    pixman_image_composite32(PIXMAN_OP_SRC, under, nullptr, screen, 0, top, 0, 0, 0, top, width, rows);
    pixman_image_composite32(PIXMAN_OP_OVER, over, nullptr, screen, 0, artTop, 0, 0, 0, top, width, rows);
    benchmark::DoNotOptimize(target.data());
  }
  pixman_image_unref(over);
  pixman_image_unref(under);
  pixman_image_unref(screen);
}
BENCHMARK(BM_PixelFloorAtSize)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1440, 2560})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kOneFloatFrames);

}  // namespace
