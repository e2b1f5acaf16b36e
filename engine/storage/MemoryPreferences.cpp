/*
 * Holds preferences in two separate maps, one of typed values and one of record lists. The getters
 * share one lookup that checks the stored type, while the setters assign straight into the value
 * map. Nothing here touches a file, so the contents go with the object.
 */
#include "engine/storage/MemoryPreferences.hpp"

namespace engine {

// get_if matches the exact type and converts nothing: an int 3 read with GetFloat gives the
// caller's default, as a missing key does.
template <class T>
T MemoryPreferences::Get(const std::string& key, const T& defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value != nullptr ? *value : defaultValue;
}

std::int32_t MemoryPreferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
  return Get(key, defaultValue);
}
float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const { return Get(key, defaultValue); }
std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  return Get(key, defaultValue);
}

// Assignment replaces the stored type along with the value, so SetInt over a float makes later
// GetFloat calls return their default.
void MemoryPreferences::SetInt(const std::string& key, std::int32_t value) { values_[key] = value; }
void MemoryPreferences::SetFloat(const std::string& key, float value) { values_[key] = value; }
void MemoryPreferences::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryPreferences::HasKey(const std::string& key) const { return values_.contains(key); }
void MemoryPreferences::DeleteKey(const std::string& key) { values_.erase(key); }
void MemoryPreferences::DeleteAll() { values_.clear(); }

std::vector<PreferenceEntry> MemoryPreferences::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

void MemoryPreferences::AppendRecord(const std::string& list, const PreferenceRecord& record, std::size_t keep) {
  auto& records = records_[list];
  records.push_back(record);
  // With keep=3 and four records the oldest one goes; keep=0 drops even the record just added. The
  // size check keeps end() - keep from landing before begin().
  if (records.size() > keep) records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(keep));
}

std::vector<PreferenceRecord> MemoryPreferences::Records(const std::string& list) const {
  const auto found = records_.find(list);
  return found != records_.end() ? found->second : std::vector<PreferenceRecord>{};
}

void MemoryPreferences::ClearRecords(const std::string& list) { records_.erase(list); }

}  // namespace engine
