#pragma once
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
};

}  // namespace engine
