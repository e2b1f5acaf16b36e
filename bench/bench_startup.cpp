// Start-up to the first frame, as wall time of whole processes, against a
// bare SDL program (bench/floor/bare_sdl.cpp) presenting one 1080x1920 frame
// in the same run:
//   headless: `orbalis --headless --script` with "0 quit" (one frame, drawn
//   nowhere) against the floor on SDL's dummy video driver;
//   window: with a DISPLAY, the same app and floor in a window (x11), the
//   app's one frame presented before it quits; and the app's very first
//   start in a window, its data folder removed before each run (nothing
//   kept: its art is rasterised and kept, its font looked up). Without a
//   DISPLAY the window runs are left out, so the program runs headless
//   anywhere.
// Otherwise the app keeps one data folder across runs: an ordinary start,
// not a first one.
// BM_StartupAppVersionOnly (`orbalis --version`) is the part no change to the
// start itself can cut: loading the program and its libraries, and exiting.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/SpawnWithDrivers.hpp"

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path().parent_path();
}

// Runs a program with SDL's drivers named; true when it ended with 0.
bool RunProcess(const std::vector<std::string>& argv, const std::string& videoDriver) {
  const pid_t pid = bench::SpawnWithDrivers(argv, videoDriver);
  if (pid == 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class StartupFixture {
 public:
  StartupFixture() {
    work_ = fs::temp_directory_path() / ("orbalis-bench-startup-" + std::to_string(::getpid()));
    fs::create_directories(work_ / "data");
    std::ofstream(work_ / "quit.txt") << "0 quit\n";
  }
  ~StartupFixture() {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
  std::vector<std::string> App(bool headless) const {
    std::vector<std::string> argv{(BuildDir() / "orbalis").string()};
    if (headless) argv.push_back("--headless");
    argv.insert(argv.end(), {"--data-dir", (work_ / "data").string(), "--seed", "1", "--screenshot-size", "1080x1920",
                             "--script", (work_ / "quit.txt").string()});
    return argv;
  }
  // As if the app had never run: no preferences, no kept art, no font memo.
  void ForgetData() const {
    std::error_code ignored;
    fs::remove_all(work_ / "data", ignored);
  }
  static std::vector<std::string> Floor() {
    return {(BuildDir() / "bench" / "floor_bare_sdl").string(), "present", "1080", "1920"};
  }

 private:
  fs::path work_;
};

void Measure(benchmark::State& state, const std::vector<std::string>& argv, const std::string& driver) {
  if (!RunProcess(argv, driver)) {  // also the warm-up: files in the page cache, the data folder made
    state.SkipWithError(("cannot run " + argv[0]).c_str());
    return;
  }
  for (auto _ : state) {
    if (!RunProcess(argv, driver)) {
      state.SkipWithError(("a run of " + argv[0] + " failed").c_str());
      return;
    }
  }
}

void BM_StartupBareSdlHeadless(benchmark::State& state) { Measure(state, StartupFixture::Floor(), "dummy"); }
BENCHMARK(BM_StartupBareSdlHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartupAppHeadless(benchmark::State& state) {
  StartupFixture fixture;
  Measure(state, fixture.App(true), "dummy");
}
BENCHMARK(BM_StartupAppHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_StartupAppVersionOnly(benchmark::State& state) {
  Measure(state, {(BuildDir() / "orbalis").string(), "--version"}, "dummy");
}
BENCHMARK(BM_StartupAppVersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FirstFrameBareSdlWindow(benchmark::State& state) { Measure(state, StartupFixture::Floor(), "x11"); }
// A user's very first start: everything an ordinary start finds kept (the
// first screen's art, the font) is made and kept here.
void BM_FirstFrameAppWindowFirstStart(benchmark::State& state) {
  StartupFixture fixture;
  const std::vector<std::string> argv = fixture.App(false);
  if (!RunProcess(argv, "x11")) {  // the warm-up: the program's files in the page cache
    state.SkipWithError(("cannot run " + argv[0]).c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fixture.ForgetData();
    state.ResumeTiming();
    if (!RunProcess(argv, "x11")) {
      state.SkipWithError(("a run of " + argv[0] + " failed").c_str());
      return;
    }
  }
}
void BM_FirstFrameAppWindow(benchmark::State& state) {
  StartupFixture fixture;
  Measure(state, fixture.App(false), "x11");
}

const bool kWindowBenchmarks = [] {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  benchmark::RegisterBenchmark("BM_FirstFrameBareSdlWindow", BM_FirstFrameBareSdlWindow)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
  benchmark::RegisterBenchmark("BM_FirstFrameAppWindow", BM_FirstFrameAppWindow)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
  benchmark::RegisterBenchmark("BM_FirstFrameAppWindowFirstStart", BM_FirstFrameAppWindowFirstStart)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
  return true;
}();

}  // namespace
