/*
 * Covers what only a store backed by a file can get wrong: durability, recovery from damaged
 * files, and rows written by others. Tests prepare or inspect the database through raw bytes or a
 * separate SQLite connection, then open a SqlitePreferences on the same path and look at its
 * values, the log and the folder. A file the store can't use is renamed with ".bad-" in its name
 * and replaced by a new one; if no file can be opened at all, values are held in memory. Inner
 * blocks and temporaries close one store before the next opens the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/Files.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::LogLevel;
using engine::SqlitePreferences;
namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An unreadable file yields "<missing>", so a comparison fails with a visible text instead of
// stopping the test.
std::string ReadBytes(const fs::path& path) { return engine::Files::ReadAll(path).value_or("<missing>"); }

// Runs SQL on the file through a connection of the test's own.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The error is null after success, and sqlite3_free accepts null.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The files moved aside in the folder.
std::vector<std::string> MovedAside(const fs::path& folder) {
  std::vector<std::string> names;
  // Names keep the order of Files::List, and callers index the result by position.
  for (const auto& path : engine::Files::List(folder))
    if (path.filename().string().find(".bad-") != std::string::npos) names.push_back(path.filename().string());
  return names;
}

class PreferencesSqlite : public ::testing::Test {
 protected:
  engine_test::TempFolder folder;
  // Only a path: nothing exists there until a test writes it or a store opens it.
  fs::path file = folder / "preferences.db";
};

TEST_F(PreferencesSqlite, ValuesPersistAcrossReopening) {
  {
    SqlitePreferences prefs(file);
    prefs.SetInt("volume", 7);
    prefs.SetFloat("speed", 0.1f);
    prefs.SetString("language", "Russian");
    prefs.SetInt("deleted", 1);
    prefs.DeleteKey("deleted");
    EXPECT_FALSE(prefs.IsInMemory());
  }
  SqlitePreferences reopened(file);
  EXPECT_EQ(reopened.GetInt("volume"), 7);
  // Exact equality is fair: SQLite holds reals as doubles, and a float survives the trip to double
  // and back unchanged.
  EXPECT_EQ(reopened.GetFloat("speed"), 0.1f);
  EXPECT_EQ(reopened.GetString("language"), "Russian");
  EXPECT_FALSE(reopened.HasKey("deleted"));
  EXPECT_EQ(reopened.Entries().size(), 3u);
}

// A store written before records existed opens with its values and gains the
// records table; records then outlive reopening like values do.
TEST_F(PreferencesSqlite, AStoreFromBeforeRecordsKeepsItsValuesAndGainsRecords) {
  // Only the values table exists here. Opening must add what is missing, not take the file for a
  // broken one, which is why nothing may have been moved aside.
  RunSql(file,
         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO preferences VALUES ('volume', 1, 4)");
  {
    SqlitePreferences prefs(file);
    EXPECT_EQ(prefs.GetInt("volume"), 4);
    EXPECT_TRUE(MovedAside(folder.path()).empty());
    prefs.AppendRecord("number", {42, "{\"value\":7}"}, 100);
  }
  SqlitePreferences reopened(file);
  ASSERT_EQ(reopened.Records("number").size(), 1u);
  EXPECT_EQ(reopened.Records("number")[0].time, 42);
  EXPECT_EQ(reopened.Records("number")[0].data, "{\"value\":7}");
}

TEST_F(PreferencesSqlite, ASetIsOnDiskBeforeItReturns) {
  // The child dies right after the set, without closing anything: only a value
  // already committed can be read afterwards.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Deliberately not deleted: a destructor would close the database and could write out what the
    // sets had left pending. The _exit call likewise skips exit handlers.
    auto* prefs = new SqlitePreferences(file);
    prefs->SetString("answer", "kept");
    prefs->SetInt("count", 3);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Shows that the child ended by exiting and was not killed by a signal, so both sets ran to
  // their end.
  ASSERT_TRUE(WIFEXITED(status));
  SqlitePreferences prefs(file);
  EXPECT_EQ(prefs.GetString("answer"), "kept");
  EXPECT_EQ(prefs.GetInt("count"), 3);
}

TEST_F(PreferencesSqlite, TheDatabaseUsesTheWriteAheadLog) {
  SqlitePreferences prefs(file);
  // Write-ahead mode is recorded in the database file itself, so the separate connection below
  // reports the mode that the store chose.
  prefs.SetInt("a", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The text belongs to the statement and must be compared before sqlite3_finalize releases it.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PreferencesSqlite, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
  const std::string garbage = "this is not a database\x01\x02\x03" + std::string(5000, '\xff');
  WriteBytes(file, garbage);
  // Left under this name, the old journal would lie where SQLite looks for the new database's own.
  WriteBytes(folder / "preferences.db-wal", "stale journal");
  engine_test::LogSpy log;
  {
    SqlitePreferences prefs(file);
    EXPECT_FALSE(prefs.IsInMemory());
    EXPECT_TRUE(log.Has(LogLevel::Warning, file.string())) << "the warning names the file";
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    prefs.SetInt("volume", 4);
  }
  // The temporary store opens the file, reads, and closes again within this statement.
  EXPECT_EQ(SqlitePreferences(file).GetInt("volume"), 4) << "the fresh store persists";

  const auto others = MovedAside(folder.path());
  ASSERT_EQ(others.size(), 2u) << "the broken file and its journal";
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(others[0].rfind("preferences.db.bad-", 0), 0u) << others[0];
  EXPECT_EQ(ReadBytes(folder / others[0]), garbage) << "the user's file is kept byte for byte";
  EXPECT_EQ(others[1], others[0] + "-wal") << "the journal stays with its database";
  EXPECT_EQ(ReadBytes(folder / others[1]), "stale journal");
}

TEST_F(PreferencesSqlite, EveryKindOfBrokenFileIsMovedAsideAndReplaced) {
  // Builds a valid database of 2000 rows with 200 characters each, then overwrites bytes 8192 to
  // 12287, the third 4096-byte block. The header stays intact, so the damage shows only when that
  // part is read.
  const auto damagedPage = [](const fs::path& path) {
    RunSql(path, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                 "WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO preferences SELECT 'key' || i, 3, printf('%.200c', 'v') FROM n;");
    std::string bytes = ReadBytes(path);
    // Keeps the fill below inside the string, which needs at least 12288 bytes.
    ASSERT_GT(bytes.size(), 3u * 4096);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
    WriteBytes(path, bytes);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // The cases fail at different depths: no valid header, a correct 16-byte signature with nonsense
  // after it, a sound header over damaged content, and a healthy database whose table has other
  // columns.
  const Case cases[] = {
      {"one stray byte", [](const fs::path& p) { WriteBytes(p, "x"); }},
      {"a header and then garbage",
       [](const fs::path& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(4000, '\x01')); }},
      {"a damaged page", damagedPage},
      {"a table of another shape",
       [](const fs::path& p) { RunSql(p, "CREATE TABLE preferences (name TEXT, data BLOB);"); }},
  };
  for (const auto& c : cases) {
    // A folder per case, so the count of moved files below can't include those of earlier cases.
    engine_test::TempFolder temp;
    const fs::path path = temp / "preferences.db";
    c.make(path);
    // Must be read before the store opens, as opening moves the file away.
    const std::string original = ReadBytes(path);
    engine_test::LogSpy log;
    {
      SqlitePreferences prefs(path);
      EXPECT_FALSE(prefs.IsInMemory()) << c.what;
      // The damaged database had a row "key1", so the default shows that the replacement starts
      // empty and takes nothing over.
      EXPECT_EQ(prefs.GetString("key1", "default"), "default") << c.what;
      prefs.SetInt("a", 1);
    }
    EXPECT_EQ(SqlitePreferences(path).GetInt("a"), 1) << c.what;
    EXPECT_TRUE(log.Has(LogLevel::Warning, path.string())) << c.what;
    const auto moved = MovedAside(temp.path());
    ASSERT_EQ(moved.size(), 1u) << c.what;
    // EXPECT_EQ would print both contents on failure, over 400,000 bytes for the damaged page.
    EXPECT_TRUE(ReadBytes(temp / moved[0]) == original) << c.what << ": kept as it was";
  }
}

TEST_F(PreferencesSqlite, WhenNoFileCanBeUsedValuesLiveInMemory) {
  // SQLite creates a missing file but not a missing folder, so opening fails here. The store must
  // not create the folder either, as the last check confirms.
  const fs::path unreachable = folder / "no such folder" / "preferences.db";
  engine_test::LogSpy log;
  SqlitePreferences prefs(unreachable);
  EXPECT_TRUE(prefs.IsInMemory());
  EXPECT_TRUE(log.Has(LogLevel::Error, "memory"));
  prefs.SetString("name", "still works");
  EXPECT_EQ(prefs.GetString("name"), "still works");
  EXPECT_EQ(prefs.Entries().size(), 1u);
  EXPECT_FALSE(fs::exists(unreachable.parent_path()));
}

TEST_F(PreferencesSqlite, RowsItDidNotWriteReadAsDefaults) {
  { SqlitePreferences(file).SetInt("good", 1); }
  // Each row breaks one rule: 99 is no known type, 5000000000 exceeds the int32 maximum of
  // 2147483647, 'seven' is text marked as an int, and 1e300 is beyond the float maximum of about
  // 3.4e38. None may be clamped or converted; the caller's default is returned.
  RunSql(file,
         "INSERT INTO preferences VALUES ('unknown type', 99, 5);"
         "INSERT INTO preferences VALUES ('too big', 1, 5000000000);"
         "INSERT INTO preferences VALUES ('text as int', 1, 'seven');"
         "INSERT INTO preferences VALUES ('huge float', 2, 1e300);");
  engine_test::LogSpy log;
  SqlitePreferences prefs(file);
  EXPECT_EQ(prefs.GetInt("unknown type", -1), -1);
  EXPECT_EQ(prefs.GetInt("too big", -1), -1);
  EXPECT_EQ(prefs.GetInt("text as int", -1), -1);
  EXPECT_EQ(prefs.GetFloat("huge float", -1.0f), -1.0f);
  const auto entries = prefs.Entries();
  // Five rows are in the table, but one bad row must not spoil the listing of the good one.
  ASSERT_EQ(entries.size(), 1u) << "unreadable rows are skipped";
  EXPECT_EQ(entries[0].key, "good");
  // The warning carries the key, so the bad row can be found.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "too big"));
}

}  // namespace
