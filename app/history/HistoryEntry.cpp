/*
 * Turns a shown result into a history entry, stores it as JSON in a preference record, reads it
 * back and formats it for display. The time travels in the record beside the JSON, and the tool is
 * not written at all, so the caller of FromRecord has to supply it.
 */
#include "app/history/HistoryEntry.hpp"

#include <ctime>
#include <nlohmann/json.hpp>

#include "app/core/ShownResult.hpp"
#include "app/localisation/CompositeFormat.hpp"
#include "engine/i18n/Localization.hpp"

namespace app {

namespace {

constexpr const char* kNumberTerm = "history_number_line";    // "{0}  ({1} to {2})"
constexpr const char* kFingersTerm = "history_fingers_line";  // "{0}, of {1}"

// Leaves the target at its default when the key is missing or the type is wrong, so one bad field
// does not lose the entry. A number stored as 5.0 is not an integer and is skipped.
template <typename T>
void Read(const nlohmann::json& data, const char* key, T& into) {
  const auto found = data.find(key);
  if (found == data.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (found->is_string()) into = found->template get<std::string>();
  } else {
    if (found->is_number_integer()) into = found->template get<T>();
  }
}

}  // namespace

HistoryEntry HistoryEntry::Of(const ShownResult& result, std::int64_t time) {
  HistoryEntry entry;
  entry.time = time;
  entry.tool = result.tool;
  entry.text = result.text;
  entry.wheel = result.wheel;
  entry.min = result.min;
  entry.max = result.max;
  entry.place = result.place;
  entry.count = result.count;
  return entry;
}

engine::PreferenceRecord HistoryEntry::ToRecord() const {
  nlohmann::json data = {{"text", text}};
  if (!wheel.empty()) data["wheel"] = wheel;
  // The bounds are written as a pair: 0 to 10 stores both, while 0 to 0 stores neither and reads
  // back as the same zeros.
  if (min != 0 || max != 0) {
    data["min"] = min;
    data["max"] = max;
  }
  if (count != 0) {
    data["place"] = place;
    data["count"] = count;
  }
  // A user's wheel may hold any bytes: replace what is not UTF-8 rather than throw.
  return {time, data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

std::optional<HistoryEntry> HistoryEntry::FromRecord(const std::string& tool, const engine::PreferenceRecord& record) {
  // The last argument turns off exceptions: malformed text gives a discarded value, which is no
  // object and so ends as nullopt.
  const nlohmann::json data = nlohmann::json::parse(record.data, nullptr, false);
  if (!data.is_object() || !data.contains("text") || !data["text"].is_string()) return std::nullopt;
  HistoryEntry entry;
  entry.time = record.time;
  entry.tool = tool;
  ShownResult::ForEachKeptField(entry, [&data](const char* key, auto& into) { Read(data, key, into); });
  return entry;
}

// An entry that lacks the details for its tool's line falls back to the bare text.
std::string HistoryEntry::Line(const engine::Localization& localization) const {
  if (tool == ShownResult::kNumber)
    return CompositeFormat::Format(localization.Translate(kNumberTerm), {text, min, max});
  if (tool == ShownResult::kFingers && count > 0)
    return CompositeFormat::Format(localization.Translate(kFingersTerm), {text, std::int64_t{count}});
  if (tool == ShownResult::kRoulette && !wheel.empty()) return wheel + ": " + text;
  return text;
}

std::string HistoryEntry::When() const {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm local{};
  // Converts with the time zone in force now, not the one in force when the result was shown.
  if (localtime_r(&seconds, &local) == nullptr) return "";
  char buffer[32] = {};
  return std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local) > 0 ? buffer : "";
}

}  // namespace app
