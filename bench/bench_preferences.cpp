// What a preference write costs: the SQLite write-through against a plain map
// (the floor) and a small file replaced with fsync (the alternative it replaces).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/Files.hpp"
#include "engine/storage/MemoryPreferences.hpp"
#include "engine/storage/SqlitePreferences.hpp"

namespace {

// Times the same small write over and over in each kind of store. The two benchmarks that touch
// the disk work inside a BenchFolder, an empty directory made before the timed loop and deleted
// when the benchmark returns; the in-memory one needs none.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("orbalis-bench-" + name + "-" + std::to_string(::getpid()))) {
    // A process id can come round again, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    // The overload taking an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SqlitePreferencesSetInt(benchmark::State& state) {
  // Declared before prefs, so it is destroyed after it and the directory outlasts the store using
  // it.
  BenchFolder folder("sqlite");
  engine::SqlitePreferences prefs(folder.path() / "preferences.db");
  // No return is needed: once skipped, the range-for below runs no iterations.
  if (prefs.IsInMemory()) state.SkipWithError("the database file could not be used");
  std::int32_t value = 0;
  for (auto _ : state) prefs.SetInt("ThemeIndex", ++value);
  // Read after the loop, so outside the timing.
  benchmark::DoNotOptimize(prefs.GetInt("ThemeIndex"));
}
BENCHMARK(BM_SqlitePreferencesSetInt)->MinTime(0.2);

void BM_MemoryPreferencesSetInt(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  std::int32_t value = 0;
  for (auto _ : state) prefs.SetInt("ThemeIndex", ++value);
  benchmark::DoNotOptimize(prefs.GetInt("ThemeIndex"));
}
BENCHMARK(BM_MemoryPreferencesSetInt)->MinTime(0.2);

void BM_FilesWriteAtomically100Bytes(benchmark::State& state) {
  BenchFolder folder("files");
  // One path for all passes: the first creates the file, later ones replace it.
  const std::filesystem::path file = folder.path() / "preferences.json";
  std::string bytes(100, 'x');
  for (auto _ : state) {
    bytes[0] = static_cast<char>('a' + state.iterations() % 26);
    if (!engine::Files::WriteAtomically(file, bytes)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_FilesWriteAtomically100Bytes)->MinTime(0.2);

}  // namespace
