/*
 * Declares the in-memory implementation of the Preferences interface, with values and record lists
 * held in separate maps so that clearing one leaves the other alone.
 */
#pragma once
#include <map>

#include "engine/storage/Preferences.hpp"

namespace engine {

// Preferences kept in memory only, with the same typing rules as the stored ones.
class MemoryPreferences final : public Preferences {
 public:
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<PreferenceEntry> Entries() const override;
  void AppendRecord(const std::string& list, const PreferenceRecord& record, std::size_t keep) override;
  std::vector<PreferenceRecord> Records(const std::string& list) const override;
  void ClearRecords(const std::string& list) override;

 private:
  // Defined in the .cpp file, which is enough because only the getters there instantiate it.
  template <class T>
  T Get(const std::string& key, const T& defaultValue) const;

  // The map's key order is what gives Entries its required ordering.
  std::map<std::string, PreferenceValue, std::less<>> values_;
  // Each vector runs oldest to newest, since AppendRecord adds at the back and trims from the
  // front.
  std::map<std::string, std::vector<PreferenceRecord>, std::less<>> records_;
};

}  // namespace engine
