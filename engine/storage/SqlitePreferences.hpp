#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "engine/storage/Preferences.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite table (WAL journal, synchronous NORMAL). Every set
// is its own committed statement before it returns: an app crash at any instant
// loses nothing already set, a power cut may lose the last sets but never
// corrupts the file. A file that is not a usable database is moved aside to
// "<name>.bad-<unixtime>" and a fresh one is started; when even that fails the
// values live in memory until exit. Use from one thread.
class SqlitePreferences final : public Preferences {
 public:
  explicit SqlitePreferences(std::filesystem::path databaseFile);
  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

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
  // Records live in a table of their own; an append and its trim commit together.
  void AppendRecord(const std::string& list, const PreferenceRecord& record, std::size_t keep) override;
  std::vector<PreferenceRecord> Records(const std::string& list) const override;
  void ClearRecords(const std::string& list) override;

  const std::filesystem::path& DatabaseFile() const { return file_; }
  // True when the file could not be used and nothing set will outlive the process.
  bool IsInMemory() const { return inMemory_; }

 private:
  enum StatementId {
    kGet,
    kSet,
    kHas,
    kDelete,
    kDeleteAll,
    kEntries,
    kAppendRecord,
    kTrimRecords,
    kRecords,
    kClearRecords,
    kStatementCount
  };
  struct OpenResult {
    int code = 0;
    std::string message;
  };

  OpenResult Open(const std::string& location);
  void Close();
  void MoveAsideBrokenFile();
  sqlite3_stmt* FindRow(const std::string& key) const;
  void Write(const std::string& key, int type, const PreferenceValue& value);
  bool Run(StatementId id, const std::string* key, std::string_view what);
  bool Exec(const char* sql, std::string_view what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements_{};
  bool inMemory_ = false;
};

}  // namespace engine
