// What a setup-file round trip costs: encoding and decoding the envelope in
// memory (the floor), and the full save + load through the data folder, with
// its atomic replace and fsync.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/SetupFile.hpp"
#include "app/core/SetupFileEnvelope.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/JsonUtility.hpp"

namespace {

// About the size of a user's answer list: twenty short answers.
struct Answer {
  std::string text;
  bool positive = true;
  template <typename V>
  void VisitFields(V& v) {
    // The visitor gets each field by non-const reference together with its key, so one method can
    // serve both writing a value out and filling it in.
    v("text", text);
    v("positive", positive);
  }
};
struct AnswerList {
  std::vector<Answer> answers;
  template <typename V>
  void VisitFields(V& v) {
    v("answers", answers);
  }
};

AnswerList TwentyAnswers() {
  AnswerList list;
  // Even numbers are positive and odd ones negative, so the list holds ten of each, from "Answer
  // number 0" (positive) to "Answer number 19" (negative).
  for (int i = 0; i < 20; ++i) list.answers.push_back({"Answer number " + std::to_string(i), i % 2 == 0});
  return list;
}

void BM_EnvelopeEncodeDecodeInMemory(benchmark::State& state) {
  // The JSON is made once, ahead of the loop, so the timing covers the envelope alone and not the
  // serialising.
  const std::string json = engine::JsonUtility::ToJson(TwentyAnswers());
  for (auto _ : state) {
    std::string bytes = app::SetupFileEnvelope::Encode(json);
    auto back = app::SetupFileEnvelope::Decode(bytes);
    benchmark::DoNotOptimize(back);
  }
  state.SetLabel(std::to_string(json.size()) + " bytes of JSON");
}
BENCHMARK(BM_EnvelopeEncodeDecodeInMemory)->MinTime(0.2);

void BM_SetupFileSaveAndLoad(benchmark::State& state) {
  // The process id in the name keeps benchmark processes running side by side out of each other's
  // folder; whatever an earlier process with the same id left there is removed first.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("orbalis-bench-setup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // The inner block destroys the engine, and the data folder it was given, before the directory
    // is deleted below.
    engine::Engine engine;
    engine.SetDataFolder(std::make_unique<engine::DataFolder>(folder));
    AnswerList saved = TwentyAnswers();
    AnswerList loaded;
    for (auto _ : state) {
      if (!app::SetupFile::Save(saved, "/answers.txt")) state.SkipWithError("save failed");
      if (!app::SetupFile::Load(loaded, "/answers.txt")) state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(loaded);
  }
  // With an error code, a failed removal does not throw once the measurement is done.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SetupFileSaveAndLoad)->MinTime(0.2);

}  // namespace
