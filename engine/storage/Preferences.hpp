#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;
};

// One entry of a named record list: when it happened (seconds since the Unix
// epoch) and what the caller wrote, opaque to the store.
struct PreferenceRecord {
  std::int64_t time = 0;
  std::string data;
};

// Typed key-value preferences that outlive the app. Every set is written
// through before it returns. A key read with another type than it was stored
// with reads as the caller's default.
class Preferences {
 public:
  virtual ~Preferences() = default;

  virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetInt(const std::string& key, std::int32_t value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every stored pair, ordered by key.
  virtual std::vector<PreferenceEntry> Entries() const = 0;

  // Named lists of records kept beside the values, each bounded: appending
  // keeps only the newest `keep` of its list, in the same write. Lists are
  // untouched by DeleteAll, which is about values.
  virtual void AppendRecord(const std::string& list, const PreferenceRecord& record, std::size_t keep) = 0;
  // Oldest first.
  virtual std::vector<PreferenceRecord> Records(const std::string& list) const = 0;
  virtual void ClearRecords(const std::string& list) = 0;
};

}  // namespace engine
