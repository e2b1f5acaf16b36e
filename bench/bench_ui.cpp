// Per-frame UI cost of a screen of 200 widgets: the layout pass (canvas over
// the screen, layout groups, size fitters) and a hit test of a pointer,
// against a floor that only tests the point against 200 rects.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

// Builds one tree of widgets inside a real engine and times the UI system's calls on it directly,
// so drawing and the rest of a frame stay out of the figures. Each benchmark on the tree makes its
// own Screen, whose constructor creates the objects, runs one frame and then keeps a pointer to
// the engine's UI system. The objects are created with a RectTransform because the cast here gives
// null for any other transform, and its result is used unchecked.
engine::RectTransform* Rect(engine::GameObject* o) { return dynamic_cast<engine::RectTransform*>(o->transform()); }

// Ten columns, each a vertical group of ten buttons (image + label): 100
// buttons, 200 graphics, in a canvas over 1080 x 1920.
struct Screen {
  Screen() {
    engine.input().SetScreenSize({1080, 1920});
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int c = 0; c < 10; ++c) {
      engine::GameObject* column = engine.scene().CreateObject<engine::RectTransform>("Column", canvas);
      Rect(column)->SetSizeDelta({100, 1800});
      // Ten steps of 108 fill the 1080 width: offsets run from -486 for column 0 to 486 for column
      // 9, with a gap of 8 between columns 100 wide.
      Rect(column)->SetAnchoredPosition({-486.0f + 108 * c, 0});
      auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
      group->spacing = 8;
      group->childControlWidth = group->childControlHeight = true;
      column->AddComponent<engine::ContentSizeFitter>()->verticalFit =
          engine::ContentSizeFitter::FitMode::PreferredSize;
      for (int r = 0; r < 10; ++r) {
        engine::GameObject* b = engine.scene().CreateObject<engine::RectTransform>("Button", column);
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        engine::GameObject* label = engine.scene().CreateObject<engine::RectTransform>("Label", b);
        Rect(label)->StretchToParent();
        label->AddComponent<engine::Text>()->SetText("Button " + std::to_string(r));
      }
    }
    // Runs after the whole tree exists, so the work of a first frame falls outside the timed
    // loops.
    engine.RunFrame(1.0 / 60);
    ui = &engine.Subsystem<engine::UiSystem>();
  }
  engine::Engine engine;
  // Points into the engine above, so it is valid only while this Screen lives.
  engine::UiSystem* ui = nullptr;
};

void BM_Ui200_LayoutAndHitTest(benchmark::State& state) {
  Screen screen;
  float x = 0;
  for (auto _ : state) {
    screen.ui->RefreshLayout();
    // The pointer moves 13 a pass: 13, 26 and so on up to 1001, then back to 0, so successive
    // tests do not repeat one point.
    x = x > 1000 ? 0 : x + 13;
    benchmark::DoNotOptimize(screen.ui->RaycastTop({x, 960}));
  }
}
BENCHMARK(BM_Ui200_LayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_Ui200_LayoutOnly(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) screen.ui->RefreshLayout();
}
BENCHMARK(BM_Ui200_LayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_Ui200_HitTestOnly(benchmark::State& state) {
  Screen screen;
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 13;
    benchmark::DoNotOptimize(screen.ui->RaycastTop({x, 960}));
  }
}
BENCHMARK(BM_Ui200_HitTestOnly)->Unit(benchmark::kMicrosecond);

// The floor: a point against 200 screen rects already known.
void BM_Floor_PointIn200Rects(benchmark::State& state) {
  std::vector<engine::Rect> rects;
  // The integer division gives the row: rect 109 is column 9 of row 10, at 972, 900.
  for (int i = 0; i < 200; ++i) rects.push_back({static_cast<float>(i % 10) * 108, static_cast<float>(i / 10) * 90, 100, 80});
  float x = 0;
  for (auto _ : state) {
    x = x > 1000 ? 0 : x + 13;
    int hit = -1;
    // Searches from the last rect back and stops at the first hit. At height 960 only row 10 can
    // match: x = 13 finds rect 100 after 100 tests, while x = 104 falls in the gap between
    // columns, costs all 200 and leaves -1.
    for (int i = 199; i >= 0; --i)
      if (rects[static_cast<std::size_t>(i)].Contains({x, 960})) {
        hit = i;
        break;
      }
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Floor_PointIn200Rects)->Unit(benchmark::kMicrosecond);

}  // namespace
