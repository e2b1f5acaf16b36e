// One scroll update of the long list: the cached sums with a binary search,
// against the plain algorithm that sums every item's offset afresh, and
// against a floor that only places the views in the window.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/view/OptimizedTypedListView.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

class Adapter : public app::OptimizedTypedListView::IListAdapter {
 public:
  explicit Adapter(int count) : count_(count) {}
  int GetItemsCount() override { return count_; }
  int GetViewTypeNumber(int position) override { return position % 5 == 0 ? 1 : 0; }
  void SetupView(int, int, engine::GameObject*) override {}

 private:
  int count_;
};

engine::RectTransform* Rect(engine::GameObject* o) { return dynamic_cast<engine::RectTransform*>(o->transform()); }

// A 860-high window onto a list of `count` rows of 90 and 140.
struct ListBench {
  explicit ListBench(int count, bool cached) : adapter(count) {
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* window = engine.scene().CreateObject<engine::RectTransform>("Window", canvas);
    Rect(window)->SetSizeDelta({500, 860});
    scroll = window->AddComponent<engine::ScrollRect>();
    content = engine.scene().CreateObject<engine::RectTransform>("Content", window);
    Rect(content)->SetAnchors({0, 1}, {1, 1});
    Rect(content)->SetPivot({0.5f, 1});
    list = content->AddComponent<app::OptimizedTypedListView>();
    list->SetCachePositions(cached);
    list->SetScrollRect(scroll);
    const auto row = [](engine::Scene& s, engine::GameObject* parent) {
      return s.CreateObject<engine::RectTransform>("Row", parent);
    };
    list->SetItemSamples({{row, {480, 90}}, {row, {480, 140}}});
    engine.RunFrame(1.0 / 60);
    list->SetAdapter(&adapter);
    total = Rect(content)->size().y;
  }
  // Scrolls 37 units further (wrapping near the middle of the list) and updates.
  void Step() {
    y += 37;
    if (y > total * 0.5f + 5000) y = total * 0.5f;
    Rect(content)->SetAnchoredPosition({0, y});
    list->UpdateVisibleItems();
  }
  engine::Engine engine;
  Adapter adapter;
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
  app::OptimizedTypedListView* list = nullptr;
  float total = 0;
  float y = 0;
};

void BM_ScrollUpdate_Cached(benchmark::State& state) {
  ListBench bench(static_cast<int>(state.range(0)), true);
  bench.y = bench.total * 0.5f;
  for (auto _ : state) bench.Step();
  state.counters["views"] = static_cast<double>(bench.list->usedItemsByPosition().size());
}
BENCHMARK(BM_ScrollUpdate_Cached)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScrollUpdate_FreshSums(benchmark::State& state) {
  ListBench bench(static_cast<int>(state.range(0)), false);
  bench.y = bench.total * 0.5f;
  for (auto _ : state) bench.Step();
}
BENCHMARK(BM_ScrollUpdate_FreshSums)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: placing the dozen views a window shows, nothing else.
void BM_Floor_PlaceVisibleViews(benchmark::State& state) {
  ListBench bench(1000, true);
  std::vector<engine::RectTransform*> views;
  for (const auto& [p, data] : bench.list->usedItemsByPosition()) views.push_back(Rect(data.ItemView.get()));
  float y = 0;
  for (auto _ : state) {
    y += 37;
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->SetAnchoredPosition({0, -y - 100.0f * i});
    benchmark::ClobberMemory();
  }
  state.counters["views"] = static_cast<double>(views.size());
}
BENCHMARK(BM_Floor_PlaceVisibleViews)->Unit(benchmark::kMicrosecond);

}  // namespace
