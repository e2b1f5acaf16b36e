// Typing into a text field: a paste of 28,000 and of 56,000 characters into a
// field without a limit (twice the text should cost twice the time, not four
// times), a paste cut by a limit of 100 characters, and 100 keystrokes one by
// one into a limited field, against the engine's empty frame in the same run.
// Then a still field holding 3,000 combining marks on one letter, drawn frame
// after frame with nothing changed, focused (its caret blinking) and not,
// against the empty frame drawn the same way: an unchanged text should not be
// shaped again.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchApp.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

struct FieldBench {
  explicit FieldBench(int limit) {
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine.scene().CreateObject<engine::RectTransform>("Field", canvas);
    dynamic_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({600, 100});
    engine.input().SetScreenSize({static_cast<float>(bench::kWidth), static_cast<float>(bench::kHeight)});
    field = object->AddComponent<engine::InputField>();
    field->characterLimit = limit;
    engine::GameObject* text = engine.scene().CreateObject<engine::RectTransform>("Text", object);
    field->SetTextComponent(text->AddComponent<engine::Text>());
    engine.RunFrame(1.0 / 60);
    field->ActivateInputField();
  }
  engine::Engine engine;
  engine::InputField* field = nullptr;
};

// Latin with accents, Cyrillic and an emoji, so the text is not all one byte per character.
std::string Sample(int characters) {
  const std::string pieces[] = {"a", "\xC3\xA9", "\xD0\xB4", " ", "\xF0\x9F\x99\x82", "z"};
  std::string out;
  for (int i = 0; i < characters; ++i) out += pieces[i % 6];
  return out;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_EmptyEngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_PasteWithoutLimit(benchmark::State& state) {
  FieldBench bench(0);
  const std::string text = Sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.field->SetTextWithoutNotify("");
    bench.field->Type(text);
  }
}
BENCHMARK(BM_PasteWithoutLimit)->Arg(28000)->Arg(56000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_PasteCutAtTheLimit(benchmark::State& state) {
  FieldBench bench(100);
  const std::string text = Sample(56000);
  for (auto _ : state) {
    bench.field->SetTextWithoutNotify("");
    bench.field->Type(text);
  }
}
BENCHMARK(BM_PasteCutAtTheLimit)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_HundredKeystrokes(benchmark::State& state) {
  FieldBench bench(100);
  const std::string keys[] = {"a", "\xC3\xA9", "\xD0\xB4", " ", "\xF0\x9F\x99\x82", "z"};
  for (auto _ : state) {
    bench.field->SetTextWithoutNotify("");
    for (int i = 0; i < 100; ++i) bench.field->Type(keys[i % 6]);
  }
}
BENCHMARK(BM_HundredKeystrokes)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_EmptyEngineFrameDrawn(benchmark::State& state) { bench::EmptyEngineFrame(state); }
BENCHMARK(BM_EmptyEngineFrameDrawn)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// Arg 1: the field has the focus (its caret blinks over the frames); 0: it does not.
void BM_StillFieldOfCombiningMarks(benchmark::State& state) {
  FieldBench bench(0);
  std::string marks = "a";
  for (int i = 0; i < 3000; ++i) marks += "\xCC\x81";  // U+0301 COMBINING ACUTE ACCENT
  bench.field->SetTextWithoutNotify(marks);
  if (state.range(0) == 0) bench.field->DeactivateInputField();
  bench::SoftwareTarget target(bench::kWidth, bench::kHeight);
  for (int i = 0; i < 3; ++i) bench::Frame(bench.engine, target);
  for (auto _ : state) bench::Frame(bench.engine, target);
}
BENCHMARK(BM_StillFieldOfCombiningMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
