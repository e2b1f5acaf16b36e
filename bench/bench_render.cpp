// What a software-drawn 1080x1920 frame costs: clearing an empty frame (the
// floor), drawing the render demo as it animates, and the check that skips a
// frame in which nothing changed (what a still screen pays). Then one draw
// alone, the largest of a floating ball's frame: its 827-pixel face leaning,
// through the compositor, along each of the turned blend's paths (the plain
// C++ one is what a phone without x86 vectors runs) and through pixman's own
// transformed "over"; and
// the grass's sway baked afresh, as the Soil look does every frame; and the
// ball's back drawn as its swell steps, a new scaled copy each time, at
// each of three screens' sizes.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/demo/RenderDemoScene.hpp"
#include "app/themes/BallSurfaceShader.hpp"
#include "app/scene/AppScenes.hpp"
#include "bench/support/SoftwareTarget.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/PixmanCompositor.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TurnedBlend.hpp"

namespace {

using bench::SoftwareTarget;

constexpr double kFrame = 1.0 / 60.0;

void BM_ClearOnlyFrame(benchmark::State& state) {
  engine::Engine engine;
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    renderer.DrawFrame(target.backend());
  }
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RenderDemoFrame(benchmark::State& state) {
  engine::Engine engine;
  app::AppScenes::RegisterAll(engine.scene());
  engine.scene().LoadSceneNow(app::RenderDemoScene::kName);
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);  // sparks in full flow
  for (auto _ : state) {
    engine.RunFrame(kFrame);
    renderer.DrawFrame(target.backend());
  }
  state.SetLabel(std::to_string(renderer.queue().size()) + " items");
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_RenderDemoStillFrameSkipped(benchmark::State& state) {
  engine::Engine engine;
  app::AppScenes::RegisterAll(engine.scene());
  engine.scene().LoadSceneNow(app::RenderDemoScene::kName);
  SoftwareTarget target(1080, 1920);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine.RunFrame(kFrame);
  renderer.DrawIfChanged(target.backend());
  // Nothing moves between these checks, so none of them draws.
  for (auto _ : state) benchmark::DoNotOptimize(renderer.DrawIfChanged(target.backend()));
  if (renderer.framesDrawn() != 1) state.SkipWithError("a still frame was drawn again");
}
BENCHMARK(BM_RenderDemoStillFrameSkipped)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

constexpr int kFace = 827;

// A disc of art with a soft rim, clear (all zero, as rasterised) outside, as the ball's face is.
std::shared_ptr<engine::Texture> Disc() {
  auto texture = std::make_shared<engine::Texture>(kFace, kFace, "disc");
  const float r = kFace / 2.0f;
  for (int y = 0; y < kFace; ++y) {
    for (int x = 0; x < kFace; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      if (d < r) texture->SetPixel(x, y, engine::Color(x / r / 2, y / r / 2, 0.6f, std::clamp(r - d, 0.0f, 1.0f)));
    }
  }
  return texture;
}

// The face's corners on screen, turned by `degrees` about its centre.
std::vector<engine::RenderVertex> Leaning(float degrees) {
  const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
  const auto at = [&](float u, float v) {
    const float x = (u - 0.5f) * kFace, y = (v - 0.5f) * kFace;
    return engine::RenderVertex{{540 + x * c - y * s, 900 + x * s + y * c}, engine::Color::White(), {u, v}};
  };
  return {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
}

void BM_LeaningFaceDraw(benchmark::State& state) {
  const auto face = Disc();
  std::vector<std::uint32_t> screen(1080 * 1920, 0xFF202040u);
  engine::PixmanCompositor compositor;
  const std::vector<int> quad{0, 1, 2, 0, 2, 3};
  float degrees = 0.5f;
  for (auto _ : state) {
    degrees = degrees > 2.5f ? 0.5f : degrees + 0.01f;
    compositor.Draw(*face, Leaning(degrees), quad, engine::BlendMode::Alpha, std::nullopt,
                    {screen.data(), 1080, 1920, 1080 * 4});
  }
}
BENCHMARK(BM_LeaningFaceDraw)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The turned blend alone along one path, from the face's premultiplied texels.
void BM_LeaningFaceBlendAlong(benchmark::State& state) {
  const auto path = static_cast<engine::TurnedBlendPath>(state.range(0));
  if (!engine::TurnedBlendPathRuns(path)) {
    state.SkipWithError("this CPU cannot run the path");
    return;
  }
  const std::vector<std::uint32_t> art = Disc()->CopyPixels(engine::PixelFormat::PremultipliedArgb);
  std::vector<std::uint32_t> screen(1080 * 1920, 0xFF202040u);
  float degrees = 0.5f;
  for (auto _ : state) {
    degrees = degrees > 2.5f ? 0.5f : degrees + 0.01f;
    // The face's centre at (540, 900), turned by `degrees`; the transform goes from the screen back to the art.
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    engine::FixedAffine back;
    const auto fixed = [](double v) { return static_cast<std::int32_t>(std::lround(v * 65536)); };
    back.m[0][0] = fixed(c), back.m[0][1] = fixed(s), back.m[0][2] = fixed(kFace / 2.0 - c * 540 - s * 900);
    back.m[1][0] = fixed(-s), back.m[1][1] = fixed(c), back.m[1][2] = fixed(kFace / 2.0 + s * 540 - c * 900);
    engine::BlendTurnedAlong(path, {art.data(), kFace, kFace}, back, 255, {screen.data(), 1080, 1920, 1080 * 4}, 110,
                             470, 970, 1330);
  }
}
BENCHMARK(BM_LeaningFaceBlendAlong)
    ->Arg(static_cast<int>(engine::TurnedBlendPath::Portable))
    ->Arg(static_cast<int>(engine::TurnedBlendPath::Sse2))
    ->Arg(static_cast<int>(engine::TurnedBlendPath::Avx2))
    ->ArgName("path")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

// The same draw as pixman composites it with its bilinear transformed source.
void BM_LeaningFaceDrawByPixman(benchmark::State& state) {
  const auto face = Disc();
  std::vector<std::uint32_t> art(face->pixels().size());
  for (std::size_t i = 0; i < art.size(); ++i) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&face->pixels()[i]);
    const std::uint32_t a = b[3];
    art[i] = a << 24 | (b[0] * a / 255) << 16 | (b[1] * a / 255) << 8 | (b[2] * a / 255);
  }
  std::vector<std::uint32_t> screen(1080 * 1920, 0xFF202040u);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFace, kFace, art.data(), kFace * 4);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1080, 1920, screen.data(), 1080 * 4);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  float degrees = 0.5f;
  for (auto _ : state) {
    degrees = degrees > 2.5f ? 0.5f : degrees + 0.01f;
    const auto corners = Leaning(degrees);
    pixman_f_transform forward, back;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = (corners[1].position.x - corners[0].position.x) / kFace;
    forward.m[1][0] = (corners[1].position.y - corners[0].position.y) / kFace;
    forward.m[0][1] = (corners[3].position.x - corners[0].position.x) / kFace;
    forward.m[1][1] = (corners[3].position.y - corners[0].position.y) / kFace;
    forward.m[0][2] = corners[0].position.x, forward.m[1][2] = corners[0].position.y;
    pixman_f_transform_invert(&back, &forward);
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &back);
    pixman_image_set_transform(source, &fixed);
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 110, 470, 0, 0, 110, 470, 860, 860);
  }
  pixman_image_unref(target);
  pixman_image_unref(source);
}
BENCHMARK(BM_LeaningFaceDrawByPixman)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// A disc `side` pixels across as rasterised art holds it: premultiplied, clear (zero) outside.
std::shared_ptr<engine::Texture> PremultipliedDisc(int side) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(side) * side, 0);
  const float r = side / 2.0f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float a = std::clamp(r - std::hypot(x + 0.5f - r, y + 0.5f - r), 0.0f, 1.0f);
      const auto channel = [a](float v) { return static_cast<std::uint32_t>(std::lround(v * a * 255)); };
      texels[static_cast<std::size_t>(y) * side + x] =
          channel(1) << 24 | channel(0.1f) << 16 | channel(0.1f + 0.3f * y / side) << 8 | channel(0.3f);
    }
  }
  return std::make_shared<engine::Texture>(side, side, std::move(texels), engine::PixelFormat::PremultipliedArgb,
                                           "disc");
}

// The ball's back as it swells, drawn at its fullest size for the screen
// (720, 1080 and 1440 pixels wide) less up to 2 %: every draw is a pixel
// larger or smaller than the last, so each one makes its scaled copy afresh
// and draws it, as a frame of the float does whenever the swell steps.
void BM_SwellStepDraw(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), smallest = side - side / 50;
  const auto back = PremultipliedDisc(side);
  const int screen = side + 8;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screen) * screen, 0xFF202040u);
  engine::PixmanCompositor compositor;
  const std::vector<int> quad{0, 1, 2, 0, 2, 3};
  const engine::Color white = engine::Color::White();
  int drawn = side - 1, step = -1;
  for (auto _ : state) {
    if (drawn + step < smallest || drawn + step >= side) step = -step;
    drawn += step;
    const float l = 4, t = 4, r = l + static_cast<float>(drawn), b = t + static_cast<float>(drawn);
    const std::vector<engine::RenderVertex> corners{
        {{l, t}, white, {0, 0}}, {{r, t}, white, {1, 0}}, {{r, b}, white, {1, 1}}, {{l, b}, white, {0, 1}}};
    compositor.Draw(*back, corners, quad, engine::BlendMode::Alpha, std::nullopt,
                    {pixels.data(), screen, screen, screen * 4});
  }
  state.counters["pixels"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_SwellStepDraw)->Arg(686)->Arg(1033)->Arg(1377)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// The sway moves each frame, so each frame bakes the whole face again.
void BM_SoilSwayBake(benchmark::State& state) {
  engine::Material material("soil");
  material.SetMainTexture(Disc());
  app::ApplyBallSurfaceShader(material, app::PurchaseName::Ball_Soil);
  float sway = 0.01f;
  for (auto _ : state) {
    sway = sway > 0.99f ? -0.99f : sway + 0.01f;
    material.SetFloat("_GrassManualAnim", sway);
    benchmark::DoNotOptimize(material.ShadedTexture());
  }
}
BENCHMARK(BM_SoilSwayBake)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
