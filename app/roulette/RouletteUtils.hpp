#pragma once
#include <cstdint>

namespace app {

class RouletteVariants;

// The roulettes file and the two preferences of the roulette tool.
class RouletteUtils {
 public:
  static constexpr const char* LAST_ROULETTE = "RouletteUtils.LAST_ROULETTE";
  static constexpr const char* VISITS = "RouletteUtils.VISITS";
  static constexpr const char* kRoulettesFile = "/roulettes.txt";

  // The current wheel's identifier; may be at or past the end of the set
  // after a deletion (RouletteVariants::GetRoulette then gives the last).
  static std::int32_t GetLastRouletteId();
  static void SetLastRouletteId(std::int32_t id);
  static std::int32_t GetRouletteVisits();
  // Marks the tool as visited: the flag becomes 1, it does not count.
  static void AppendRouletteVisits();

  // Replaces the file atomically; skipped without a data folder.
  static void SaveChanges(const RouletteVariants& setup);
  // Overwrites `setup` from the file. A missing file changes nothing; an
  // unreadable one is moved aside (never overwritten) and changes nothing.
  static void LoadSetup(RouletteVariants& setup);

  // Each start of the roulette tool: the file into the user's set, and on
  // the very first start the built-in wheels into the set and the file. A
  // file found at a "first" start (the preferences were lost) is kept; a
  // later start without a readable file keeps the set, or gives an empty one
  // the built-in wheels in memory.
  static void OpenRouletteSet(RouletteVariants& live, const RouletteVariants& defaults);
  // Every wheel back to the built-in ones, the first of them current, saved.
  static void RevertAll(RouletteVariants& live, const RouletteVariants& defaults);
};

}  // namespace app
