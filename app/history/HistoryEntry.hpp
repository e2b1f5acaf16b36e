#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/Preferences.hpp"

namespace engine {
class Localization;
}

namespace app {

struct ShownResult;

// One remembered result of a tool, as kept in the preferences' record list of
// that tool: what was shown then, and what the tool knew beside it.
struct HistoryEntry {
  std::int64_t time = 0;  // seconds since the Unix epoch
  std::string tool;
  std::string text;       // as shown at the time, in the language of the time
  std::string wheel;      // the roulette's wheel
  std::int64_t min = 0;   // the number's bounds
  std::int64_t max = 0;
  int place = 0;          // the finger chosen, 1 for the first placed,
  int count = 0;          // of how many

  static HistoryEntry Of(const ShownResult& result, std::int64_t time);
  engine::PreferenceRecord ToRecord() const;
  // None for data this version cannot read; the caller skips it.
  static std::optional<HistoryEntry> FromRecord(const std::string& tool, const engine::PreferenceRecord& record);

  // The line a history row shows for it.
  std::string Line(const engine::Localization& localization) const;
  // The local date and time as "2026-12-25 07:05".
  std::string When() const;
};

}  // namespace app
