// From the moment an answer asks to be spoken to the moment its first
// samples are handed to the mixer (the voice playing), through espeak-ng on
// the speech worker and the engine's frames, which collect what the worker
// made; against espeak-ng alone making the same answer's samples in the same
// run. The voice is chosen and loaded before measuring, as after the first answer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/Speech.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kAnswer = "Without a doubt";

// The floor: the synthesiser alone, voice kept loaded.
void BM_EspeakSynthesisAlone(benchmark::State& state) {
  engine::EspeakSynthesizer synthesizer;
  const std::atomic<bool> cancel{false};
  const engine::SpeechSynthesizer::Voice voice;
  if (synthesizer.Synthesize(kAnswer, voice, cancel).empty()) {
    state.SkipWithError("espeak-ng made no samples");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(synthesizer.Synthesize(kAnswer, voice, cancel));
}
BENCHMARK(BM_EspeakSynthesisAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Frames run back to back, as fast as they can, until the voice plays.
void BM_AskToFirstSampleInMixer(benchmark::State& state) {
  engine::Engine engine;
  engine::Speech& speech = engine.Subsystem<engine::Speech>();
  speech.Setting("en-US", 1, 1);
  speech.StartSpeak(kAnswer);
  speech.WaitUntilSynthesized();
  if (!speech.isSpeaking()) {
    state.SkipWithError("nothing was spoken");
    return;
  }
  for (auto _ : state) {
    speech.StopSpeak();
    engine.RunFrame(kFrame);
    speech.StartSpeak(kAnswer);
    int frames = 0;
    while (!speech.isSpeaking() && frames < 100000) {
      engine.RunFrame(kFrame);
      ++frames;
    }
    benchmark::DoNotOptimize(frames);
  }
}
BENCHMARK(BM_AskToFirstSampleInMixer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace
