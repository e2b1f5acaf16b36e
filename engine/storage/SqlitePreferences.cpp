/*
 * Keeps typed preferences and trimmed lists of records in one SQLite database, through statements
 * prepared once when it opens and reused until it closes. The constructor settles the state the
 * other methods rely on: it tries the given file, then a fresh one in its place, then a database
 * in memory. After that a call takes its cached statement, binds, steps and resets it. A null
 * statement means no database opened: reads then give defaults or empty results and writes do
 * nothing. Failures are logged, not reported to the caller.
 */
#include "engine/storage/SqlitePreferences.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/base/Log.hpp"
#include "engine/storage/Files.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Stored in the `type` column; never renumber (files on devices hold them).
enum StoredType : int { kIntType = 1, kFloatType = 2, kStringType = 3 };

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with, which the readers below check.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// Added only once the values' table has proved usable, so that a file
// rejected for its values is moved aside exactly as it was found.
constexpr const char* kRecordsSchema =
    "CREATE TABLE IF NOT EXISTS records ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, list TEXT NOT NULL, time INTEGER NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS records_by_list ON records (list, id)";

// Indexed by StatementId, so the order must follow that enum; the assertion in Open compares only
// the counts. The trim keeps the ?2 highest ids of a list: with ids 3, 5, 8, 9 and a limit of 2
// the subquery gives 9 and 8, so 3 and 5 are deleted.
constexpr std::array<const char*, 10> kStatementSql = {
    "SELECT type, value FROM preferences WHERE key = ?1",
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
    "SELECT key, type, value FROM preferences ORDER BY key",
    "INSERT INTO records (list, time, data) VALUES (?1, ?2, ?3)",
    "DELETE FROM records WHERE list = ?1 AND id NOT IN "
    "(SELECT id FROM records WHERE list = ?1 ORDER BY id DESC LIMIT ?2)",
    "SELECT time, data FROM records WHERE list = ?1 ORDER BY id",
    "DELETE FROM records WHERE list = ?1",
};

// Leaves a cached statement ready for its next use whatever path the caller takes.
struct StatementReset {
  sqlite3_stmt* statement;
  // Bindings are cleared as well as the run, because keys and texts are bound by pointer and the
  // caller's strings may be gone by the next use.
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

bool IsLockContention(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement returning one text row (a pragma); nullopt and `code` set on error.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* statement = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  std::optional<std::string> text;
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    text = chars != nullptr ? chars : "";
    code = SQLITE_OK;
  } else if (code == SQLITE_DONE) {
    text = "";
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return text;
}

std::optional<std::int32_t> ReadInt(sqlite3_stmt* row, int column) {
  // The storage class is checked first because SQLite would otherwise convert, turning a text into
  // some number. An integer outside 32 bits, such as 2147483648, is refused rather than wrapped.
  if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 value = sqlite3_column_int64(row, column);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Floats are stored as REAL (a double holds every float exactly). SQLite keeps
// NaN as NULL, so NULL under the float type reads back as NaN.
std::optional<float> ReadFloat(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(row, column);
      // Infinities pass through, but a finite double too large for a float, such as 1e39, is
      // refused because converting it would be undefined.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
      return static_cast<float>(value);
    }
    default: return std::nullopt;
  }
}

std::optional<std::string> ReadString(sqlite3_stmt* row, int column) {
  const int kind = sqlite3_column_type(row, column);
  if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return std::nullopt;
  // SQLite returns a null pointer for an empty blob, hence the fallback. Taking the length from
  // SQLite keeps zero bytes inside the value.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
  return std::string(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// The stored type picks the reader. An unknown type, or a value that does not fit its type, gives
// nullopt, which the getters turn into the default and Entries skips.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* row, int typeColumn, int valueColumn) {
  switch (sqlite3_column_int(row, typeColumn)) {
    case kIntType:
      // Built in place: a moved temporary variant trips GCC's maybe-uninitialized under the sanitizers.
      if (auto value = ReadInt(row, valueColumn)) return std::optional<PreferenceValue>(std::in_place, *value);
      break;
    case kFloatType:
      if (auto value = ReadFloat(row, valueColumn)) return std::optional<PreferenceValue>(std::in_place, *value);
      break;
    case kStringType:
      if (auto value = ReadString(row, valueColumn))
        return std::optional<PreferenceValue>(std::in_place, std::move(*value));
      break;
    default: break;
  }
  return std::nullopt;
}

// SQLite deletes or rewrites a journal beside a file it cannot read, so a file
// that is plainly not a database is recognised before SQLite sees it. Missing
// and empty files are fine: SQLite starts them.
bool IsPlainlyNotADatabase(const fs::path& file) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  // A file that cannot be opened here is left for Open to judge, which also reports the reason.
  if (stream == nullptr) return false;
  constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char header[sizeof kMagic] = {};
  const std::size_t count = std::fread(header, 1, sizeof header, stream);
  std::fclose(stream);
  // An empty file has count 0 and passes; one of 5 bytes is too short for the 16-byte header and
  // is rejected.
  return count > 0 && (count < sizeof header || std::memcmp(header, kMagic, sizeof header) != 0);
}

// Binds ?1 without copying, so the string must stay alive and unchanged until the statement is
// reset. Record statements take their list name the same way.
void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

SqlitePreferences::SqlitePreferences(fs::path databaseFile) : file_(std::move(databaseFile)) {
  OpenResult result;
  if (IsPlainlyNotADatabase(file_)) {
    // Open is skipped here, and this code is no lock contention, so the file goes on to be moved
    // aside.
    result = {SQLITE_NOTADB, "file is not a database"};
  } else {
    result = Open(file_.string());
    if (result.code == SQLITE_OK) return;
  }

  Log::Warning("[Preferences] cannot use " + file_.string() + ": " + result.message);
  // A locked file belongs to another running copy of the app and is fine: never move it.
  if (!IsLockContention(result.code) && Files::Exists(file_)) {
    MoveAsideBrokenFile();
    // Open creates the database when the path is free, so the same call that failed on the old
    // file can now succeed.
    result = Open(file_.string());
    if (result.code == SQLITE_OK) {
      Log::Info("[Preferences] started a fresh store in " + file_.string());
      return;
    }
    Log::Warning("[Preferences] cannot start a fresh store in " + file_.string() + ": " + result.message);
  }

  Log::Error("[Preferences] keeping preferences in memory only; changes will be lost at exit");
  // file_ keeps the original path, so DatabaseFile and later log messages still name it although
  // nothing is written there.
  inMemory_ = true;
  result = Open(":memory:");
  if (result.code != SQLITE_OK) Log::Error("[Preferences] no in-memory store either: " + result.message);
}

SqlitePreferences::~SqlitePreferences() { Close(); }

// Ends either with a connection and every statement prepared, or with neither, since each failing
// path goes through Close.
SqlitePreferences::OpenResult SqlitePreferences::Open(const std::string& location) {
  static_assert(kStatementSql.size() == kStatementCount);
  Close();
  OpenResult result;
  const auto fail = [&](int code) {
    result.code = code;
    // The message belongs to the connection, so it is copied before Close ends that.
    result.message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return result;
  };

  // A failed open usually still yields a handle, which carries the message and has to be closed;
  // fail does both.
  int code = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(db_, 1);
  // Another connection's lock is waited for up to two seconds before a call gives up with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 2000);

  // Everything that can reject the file runs before anything writes to it, so a
  // file moved aside is exactly what was found.
  const auto check = QueryText(db_, "PRAGMA quick_check", code);
  if (!check) return fail(code);
  if (*check != "ok") {
    result.code = SQLITE_CORRUPT;
    std::string details = *check;
    for (auto& c : details)
      if (c == '\n') c = ' ';
    result.message = "damaged (" + details + ")";
    Close();
    return result;
  }
  // SQLite can open a write-protected file read-only without an error, even when asked for read
  // and write, so this is tested separately.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    result.code = SQLITE_READONLY;
    result.message = "the file is read-only";
    Close();
    return result;
  }
  // A table of the same name but another shape fails at its statements.
  const auto prepare = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      // A failure leaves its reason in code for the caller to pass to fail; statements already
      // prepared are finalized by Close.
      code = sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr);
      if (code != SQLITE_OK) return false;
    }
    return true;
  };
  if ((code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
  // kAppendRecord is 6, so this prepares entries 0 to 5, which use only the preferences table. The
  // rest would fail in a new file, where the records table does not exist yet.
  if (!prepare(0, kAppendRecord)) return fail(code);
  if ((code = sqlite3_exec(db_, kRecordsSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(code);
  if (!prepare(kAppendRecord, statements_.size())) return fail(code);
  // Only an error matters, not the mode returned: a database in memory cannot use WAL and answers
  // with another mode, which must not count as failure.
  if (!QueryText(db_, "PRAGMA journal_mode=WAL", code)) return fail(code);
  if (!QueryText(db_, "PRAGMA synchronous=NORMAL", code)) return fail(code);
  return result;
}

void SqlitePreferences::Close() {
  // Statements go first, since sqlite3_close refuses a connection that still has some. Setting
  // them to null is what the other methods test, and makes a second Close harmless.
  for (auto& statement : statements_) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void SqlitePreferences::MoveAsideBrokenFile() {
  const auto moved = Files::MoveAside(file_);
  // If the database stayed where it was, its journals must stay beside it too.
  if (!moved) return;
  // The journal files belong to the broken file: keep them beside it under its new
  // name (so the pair can still be opened) and away from the fresh store.
  for (const char* suffix : {"-wal", "-shm"}) {
    const fs::path journal = file_.string() + suffix;
    if (!Files::Exists(journal)) continue;
    std::error_code ec;
    const fs::path target = moved->string() + suffix;
    // An existing target is not overwritten. The journal then stays in place and the check below
    // warns, without an error text.
    if (!Files::Exists(target)) fs::rename(journal, target, ec);
    if (ec || Files::Exists(journal))
      Log::Warning("[Preferences] cannot move " + journal.string() + " aside" + (ec ? ": " + ec.message() : ""));
  }
}

// Returns the shared kGet statement standing on its row, or null on a miss or error. The caller
// must finish with the row and reset it before the next lookup.
sqlite3_stmt* SqlitePreferences::FindRow(const std::string& key) const {
  sqlite3_stmt* statement = statements_[kGet];
  if (statement == nullptr) return nullptr;
  BindKey(statement, key);
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return statement;  // the caller resets it after reading the row
  if (code != SQLITE_DONE) Log::Warning("[Preferences] cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
  // The caller gets null and has nothing to reset, so it is done here.
  const StatementReset reset{statement};
  return nullptr;
}

std::int32_t SqlitePreferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
  sqlite3_stmt* row = FindRow(key);
  if (row == nullptr) return defaultValue;
  const StatementReset reset{row};
  const auto value = ReadValue(row, 0, 1);
  // Types are not converted: a key saved with SetFloat gives the default here, even if its value
  // is whole.
  const auto* number = value ? std::get_if<std::int32_t>(&*value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue) const {
  sqlite3_stmt* row = FindRow(key);
  if (row == nullptr) return defaultValue;
  const StatementReset reset{row};
  const auto value = ReadValue(row, 0, 1);
  const auto* number = value ? std::get_if<float>(&*value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  sqlite3_stmt* row = FindRow(key);
  if (row == nullptr) return defaultValue;
  const StatementReset reset{row};
  auto value = ReadValue(row, 0, 1);
  auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
  // ReadString copied the bytes, so the text outlives the reset at the end of this scope.
  return text != nullptr ? std::move(*text) : defaultValue;
}

void SqlitePreferences::SetInt(const std::string& key, std::int32_t value) { Write(key, kIntType, value); }
void SqlitePreferences::SetFloat(const std::string& key, float value) { Write(key, kFloatType, value); }
void SqlitePreferences::SetString(const std::string& key, const std::string& value) {
  Write(key, kStringType, value);
}

// The type must match the alternative held in value, or ReadValue will not read the entry back.
// Everything is bound here, so Run gets no key and only steps and resets.
void SqlitePreferences::Write(const std::string& key, int type, const PreferenceValue& value) {
  sqlite3_stmt* statement = statements_[kSet];
  if (statement == nullptr) return;
  BindKey(statement, key);
  sqlite3_bind_int(statement, 2, type);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int(statement, 3, *number);
  } else if (const auto* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(statement, 3, static_cast<double>(*real));
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  Run(kSet, nullptr, "save \"" + key + "\"");
}

// Looks only for the row, so a key whose value cannot be read still counts as present while the
// getters return the default.
bool SqlitePreferences::HasKey(const std::string& key) const {
  sqlite3_stmt* statement = statements_[kHas];
  if (statement == nullptr) return false;
  const StatementReset reset{statement};
  BindKey(statement, key);
  const int code = sqlite3_step(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE)
    Log::Warning("[Preferences] cannot read \"" + key + "\": " + sqlite3_errmsg(db_));
  return code == SQLITE_ROW;
}

void SqlitePreferences::DeleteKey(const std::string& key) { Run(kDelete, &key, "delete \"" + key + "\""); }

// Empties the preferences table only; records stay.
void SqlitePreferences::DeleteAll() { Run(kDeleteAll, nullptr, "delete all"); }

// For statements that return no rows, so anything but SQLITE_DONE is a failure. A null key means
// the parameters are already bound or there are none.
bool SqlitePreferences::Run(StatementId id, const std::string* key, std::string_view what) {
  sqlite3_stmt* statement = statements_[id];
  if (statement == nullptr) return false;
  const StatementReset reset{statement};
  if (key != nullptr) BindKey(statement, *key);
  if (sqlite3_step(statement) == SQLITE_DONE) return true;
  Log::Error("[Preferences] cannot " + std::string(what) + " in " + file_.string() + ": " + sqlite3_errmsg(db_));
  return false;
}

std::vector<PreferenceEntry> SqlitePreferences::Entries() const {
  std::vector<PreferenceEntry> entries;
  sqlite3_stmt* statement = statements_[kEntries];
  if (statement == nullptr) return entries;
  const StatementReset reset{statement};
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto key = ReadString(statement, 0);
    auto value = ReadValue(statement, 1, 2);
    // One unreadable row is skipped with a warning, so it does not hide the others.
    if (key && value) {
      entries.push_back({std::move(*key), std::move(*value)});
    } else {
      Log::Warning("[Preferences] skipped an unreadable entry \"" + key.value_or("?") + "\" in " + file_.string());
    }
  }
  // An error ends the loop early, and the entries read so far are still returned.
  if (code != SQLITE_DONE) Log::Warning("[Preferences] cannot list " + file_.string() + ": " + sqlite3_errmsg(db_));
  return entries;
}

bool SqlitePreferences::Exec(const char* sql, std::string_view what) {
  if (db_ == nullptr) return false;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::Error("[Preferences] cannot " + std::string(what) + " in " + file_.string() + ": " + sqlite3_errmsg(db_));
  return false;
}

void SqlitePreferences::AppendRecord(const std::string& list, const PreferenceRecord& record, std::size_t keep) {
  sqlite3_stmt* append = statements_[kAppendRecord];
  sqlite3_stmt* trim = statements_[kTrimRecords];
  if (append == nullptr || trim == nullptr) return;
  const std::string what = "add a record to \"" + list + "\"";
  // IMMEDIATE takes the write lock at once, so contention shows up here, before anything has
  // changed.
  if (!Exec("BEGIN IMMEDIATE", what)) return;
  bool done = false;
  {
    // The inner scopes reset each statement before the transaction is committed or rolled back.
    const StatementReset resetAppend{append};
    BindKey(append, list);
    sqlite3_bind_int64(append, 2, record.time);
    sqlite3_bind_text(append, 3, record.data.data(), static_cast<int>(record.data.size()), SQLITE_STATIC);
    done = sqlite3_step(append) == SQLITE_DONE;
  }
  if (done) {
    const StatementReset resetTrim{trim};
    BindKey(trim, list);
    // Capped so that the signed conversion cannot go negative, which SQLite would read as no
    // limit. A keep of 0 deletes the new record as well.
    const auto limit = std::min<std::size_t>(keep, static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max()));
    sqlite3_bind_int64(trim, 2, static_cast<sqlite3_int64>(limit));
    done = sqlite3_step(trim) == SQLITE_DONE;
  }
  if (done && Exec("COMMIT", what)) return;
  // Exec has already logged a failed COMMIT, so only a failed step is logged here. Both cases roll
  // back, or the next BEGIN would find a transaction still open.
  if (!done) Log::Error("[Preferences] cannot " + what + " in " + file_.string() + ": " + sqlite3_errmsg(db_));
  Exec("ROLLBACK", "roll back " + what);
}

// Records come in order of insertion, by id, whatever their times say.
std::vector<PreferenceRecord> SqlitePreferences::Records(const std::string& list) const {
  std::vector<PreferenceRecord> records;
  sqlite3_stmt* statement = statements_[kRecords];
  if (statement == nullptr) return records;
  const StatementReset reset{statement};
  BindKey(statement, list);
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto data = ReadString(statement, 1);
    if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER && data) {
      records.push_back({sqlite3_column_int64(statement, 0), std::move(*data)});
    } else {
      Log::Warning("[Preferences] skipped an unreadable record of \"" + list + "\" in " + file_.string());
    }
  }
  if (code != SQLITE_DONE)
    Log::Warning("[Preferences] cannot list the records of \"" + list + "\": " + sqlite3_errmsg(db_));
  return records;
}

void SqlitePreferences::ClearRecords(const std::string& list) {
  Run(kClearRecords, &list, "clear the records of \"" + list + "\"");
}

}  // namespace engine
