// From the moment an answer asks to be spoken to the moment its first
// samples are handed to the mixer (written into the stream the mixer is
// already playing), and to the moment the whole answer is made, through
// espeak-ng on the speech worker while the engine runs its frames; against
// espeak-ng alone making the same answer in the same run (its first piece,
// and the whole). The voice is chosen and loaded before measuring, as after
// the first answer. Argument 0 is a short answer, 1 a long one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/AudioStream.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/Speech.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kAnswers[] = {
    "Without a doubt",
    "The answer is yes, without a doubt, and you may rely on it: ask again tomorrow and it will still be yes, "
    "whatever the weather, whatever the others say, for the signs all point the same way.",
};

const std::string& Answer(const benchmark::State& state) { return kAnswers[state.range(0)]; }

// Floor: the synthesiser alone, voice kept loaded, until it hands its first piece.
void BM_EspeakFirstPieceAlone(benchmark::State& state) {
  engine::EspeakSynthesizer synthesizer;
  const engine::SpeechSynthesizer::Voice voice;
  std::atomic<bool> stop{false};
  std::size_t pieces = 0;
  const auto firstOnly = [&](const float*, std::size_t) {
    ++pieces;
    stop = true;
  };
  synthesizer.Stream(Answer(state), voice, stop, firstOnly);
  if (pieces == 0) {
    state.SkipWithError("espeak-ng made no samples");
    return;
  }
  for (auto _ : state) {
    stop = false;
    synthesizer.Stream(Answer(state), voice, stop, firstOnly);
  }
  benchmark::DoNotOptimize(pieces);
}
BENCHMARK(BM_EspeakFirstPieceAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// Floor: the synthesiser alone, voice kept loaded, making the whole answer.
void BM_EspeakSynthesisAlone(benchmark::State& state) {
  engine::EspeakSynthesizer synthesizer;
  const std::atomic<bool> cancel{false};
  const engine::SpeechSynthesizer::Voice voice;
  if (synthesizer.Synthesize(Answer(state), voice, cancel).empty()) {
    state.SkipWithError("espeak-ng made no samples");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(synthesizer.Synthesize(Answer(state), voice, cancel));
}
BENCHMARK(BM_EspeakSynthesisAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

enum class Until { FirstSample, Made };

// Frames run back to back, as fast as they can, until the stream of the
// answer holds its first sample, or is complete.
void AskAndRunFramesUntil(benchmark::State& state, Until until) {
  engine::Engine engine;
  engine::Speech& speech = engine.Subsystem<engine::Speech>();
  speech.Setting("en-US", 1, 1);
  speech.StartSpeak(Answer(state));
  speech.WaitUntilSynthesized();
  const std::shared_ptr<const engine::AudioStream> warm = speech.stream().lock();
  if (!warm || warm->written() == 0) {
    state.SkipWithError("nothing was spoken");
    return;
  }
  const auto reached = [until](const engine::AudioStream& stream) {
    return until == Until::FirstSample ? stream.written() > 0 : stream.finished();
  };
  for (auto _ : state) {
    speech.StopSpeak();
    engine.RunFrame(kFrame);
    speech.StartSpeak(Answer(state));
    const std::shared_ptr<const engine::AudioStream> stream = speech.stream().lock();
    int frames = 0;
    while (!reached(*stream) && frames < 1000000) {
      engine.RunFrame(kFrame);
      ++frames;
    }
    benchmark::DoNotOptimize(frames);
  }
}

void BM_AskToFirstSampleInMixer(benchmark::State& state) { AskAndRunFramesUntil(state, Until::FirstSample); }
BENCHMARK(BM_AskToFirstSampleInMixer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

void BM_AskToWholeAnswerMade(benchmark::State& state) { AskAndRunFramesUntil(state, Until::Made); }
BENCHMARK(BM_AskToWholeAnswerMade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace
