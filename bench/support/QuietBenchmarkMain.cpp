// The shared main of every benchmark: the engine's log lines would otherwise
// interleave with the figures.
#include <benchmark/benchmark.h>

#include "engine/base/Log.hpp"

int main(int argc, char** argv) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
