// What one 10 ms block of the mixer costs with the app's busiest load: the 15
// sound-effect sources and the microphone source all playing. The floor is
// copying the same samples without any mixing. The mixer must not allocate
// while it renders: every allocation in the timed loop is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/MixerCore.hpp"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes these replacements for a mismatch of malloc and delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = kRate / 100;  // 10 ms
constexpr int kEffects = 15;

std::shared_ptr<engine::AudioClip> Tone(double freq, bool live) {
  auto clip = std::make_shared<engine::AudioClip>("tone", kRate, 1, kRate, live);
  for (int i = 0; i < kRate; ++i) clip->data()[i] = static_cast<float>(0.05 * std::sin(2 * M_PI * freq * i / kRate));
  return clip;
}

std::vector<int> Parents() {
  std::vector<int> parents;
  for (const auto& g : engine::AudioMixer::DefaultLayout()) parents.push_back(g.parent);
  return parents;
}

void BM_CopySameSamplesFloor(benchmark::State& state) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int v = 0; v <= kEffects; ++v) clips.push_back(Tone(200 + 37 * v, v == kEffects));
  std::vector<float> out(kBlock * 2 * (kEffects + 1));
  std::size_t at = 0;
  for (auto _ : state) {
    for (int v = 0; v <= kEffects; ++v)
      std::memcpy(out.data() + v * kBlock * 2, clips[v]->data() + at, kBlock * 2 * sizeof(float));
    at = (at + kBlock) % (kRate - 2 * kBlock);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopySameSamplesFloor)->MinTime(0.2);

void BM_MixFifteenEffectsAndTheMicrophone(benchmark::State& state) {
  engine::MixerCore core(kRate, Parents());
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int v = 0; v <= kEffects; ++v) {
    clips.push_back(Tone(200 + 37 * v, v == kEffects));
    engine::MixerCore::Command play;
    play.kind = engine::MixerCore::Command::Kind::Play;
    play.index = static_cast<std::int16_t>(v);
    play.generation = 1;
    play.clip = clips.back().get();
    play.loop = true;
    play.volume = 0.3f;
    play.group = v == kEffects ? 5 : 1;  // the microphone group, the effects group
    core.Send(play);
  }
  engine::MixerCore::Command lowpass;
  lowpass.kind = engine::MixerCore::Command::Kind::SetGroupFilter;
  lowpass.filter = engine::Biquad::LowPass(900, kRate);  // a closed low-pass costs more than an open one
  core.Send(lowpass);
  std::vector<float> out(kBlock * 2);
  core.Render(out.data(), kBlock);
  const long before = g_allocations.load();
  for (auto _ : state) {
    core.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
}
BENCHMARK(BM_MixFifteenEffectsAndTheMicrophone)->MinTime(0.2);

}  // namespace
