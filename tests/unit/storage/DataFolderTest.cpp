/*
 * Checks how the data folder turns names into paths, creates itself, finds its default place and
 * clears out leftovers of interrupted saves. Path building is tested on a folder that need not
 * exist, while the other tests work in temporary folders and, for the default root, under changed
 * environment variables. Failures show as an empty path, false or a fallback, together with a log
 * entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/DataFolder.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/ScopedEnv.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::DataFolder;
using engine::LogLevel;
namespace fs = std::filesystem;

TEST(DataFolder, PathOfPutsOneFileDirectlyInTheFolder) {
  const DataFolder folder("/data/orbalis");
  // Names begin with a slash, and the root must still be kept: joining an absolute path with
  // fs::path's own operator would replace the root by "/answers.txt".
  EXPECT_EQ(folder.PathOf("/answers.txt"), fs::path("/data/orbalis/answers.txt"));
  EXPECT_EQ(folder.PathOf("/.hidden"), fs::path("/data/orbalis/.hidden"));
  EXPECT_EQ(folder.PathOf("/name with spaces.json"), fs::path("/data/orbalis/name with spaces.json"));
  EXPECT_EQ(DataFolder("/data/orbalis/").PathOf("/answers.txt"), fs::path("/data/orbalis/answers.txt"))
      << "a trailing separator on the root changes nothing";
  EXPECT_EQ(DataFolder("/data/orbalis/").Root(), fs::path("/data/orbalis"));
  EXPECT_EQ(folder.CachePathOf("/font.txt"), fs::path("/data/orbalis/cache/font.txt"))
      << "what the engine keeps for itself stays out of the app's files";
}

TEST(DataFolder, PathOfRefusesNamesThatLeaveTheFolder) {
  const DataFolder folder("/data/orbalis");
  // Accepted names are a slash and one file name. Two dots are refused even inside a
  // harmless-looking name such as "/a..b". The last entry gives its length of 10 so that the NUL
  // stays inside; without it the string would end as "/file".
  const std::string names[] = {
      "", "/", "answers.txt", "/..", "/../secret", "/a/../../b", "/sub/file", "//etc", "/a..b",
      "/.", std::string("/file\0.txt", 10),
  };
  for (const std::string& name : names) {
    engine_test::LogSpy log;
    EXPECT_EQ(folder.PathOf(name), fs::path()) << "name \"" << name << "\"";
    EXPECT_EQ(folder.CachePathOf(name), fs::path()) << "name \"" << name << "\"";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[DataFolder] refused")) << "name \"" << name << "\"";
  }
}

TEST(DataFolder, EnsureExistsCreatesTheFolderOrSaysWhyNot) {
  engine_test::TempFolder temp;
  const DataFolder nested(temp / "a" / "b" / "c");
  EXPECT_FALSE(nested.Exists());
  EXPECT_TRUE(nested.EnsureExists());
  EXPECT_TRUE(nested.Exists());
  EXPECT_TRUE(nested.EnsureExists()) << "an existing folder is fine";

  // The unnamed stream closes at the end of the statement, so a regular file now occupies the
  // path. That counts neither as an existing folder nor as a place to create one.
  std::ofstream(temp / "file") << "x";
  const DataFolder blocked(temp / "file");
  engine_test::LogSpy log;
  EXPECT_FALSE(blocked.EnsureExists());
  EXPECT_FALSE(blocked.Exists());
  EXPECT_TRUE(log.Has(LogLevel::Error, (temp / "file").string()));
}

TEST(DataFolder, DefaultRootIsSdlsPreferenceFolder) {
  engine_test::TempFolder temp;
  engine_test::ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
  const fs::path root = DataFolder::DefaultRoot();
  // SDL appends organisation and application to the data home, hence the doubled name. SDL's path
  // ends with a separator, which must be gone here because fs::path treats "x/" and "x" as
  // different.
  EXPECT_EQ(root, temp / "xdg" / "orbalis" / "orbalis");
  EXPECT_TRUE(fs::is_directory(root)) << "SDL creates it";
}

TEST(DataFolder, DefaultRootFallsBackToHomeWhenSdlHasNone) {
  engine_test::TempFolder temp;
  std::ofstream(temp / "file") << "x";
  // SDL cannot create a folder under a regular file, so it gives no path.
  engine_test::ScopedEnv xdg("XDG_DATA_HOME", (temp / "file" / "xdg").c_str());
  engine_test::ScopedEnv home("HOME", (temp / "home").c_str());
  engine_test::LogSpy log;
  // The fallback is built from HOME and has the application name only once, unlike SDL's path.
  EXPECT_EQ(DataFolder::DefaultRoot(), temp / "home" / ".local" / "share" / "orbalis");
  EXPECT_TRUE(log.Has(LogLevel::Warning, "$HOME"));
}

}  // namespace

namespace {

// Only what an interrupted save leaves goes: the app's own files, files that
// merely look alike, and folders stay.
TEST(DataFolder, AtStartTheTemporariesOfInterruptedSavesAreRemoved) {
  engine_test::TempFolder temp;
  const fs::path root = temp.path();
  // A temporary's name is a dot, the target's name, ".tmp-" and six letters or digits.
  const char* stale[] = {".answers.txt.tmp-a1B2c3", ".roulettes.txt.tmp-XXXXXX"};
  // Each of these misses the pattern somewhere: no leading dot, no ".tmp-" part, four characters
  // instead of six, an extra ending, or a "$" among the six.
  const char* kept[] = {"answers.txt", ".answers.txt", "answers.txt.tmp-a1B2c3", ".answers.txt.tmp-a1B2",
                        ".answers.txt.tmp-a1B2c3.bak", ".a.tmp-ab$cde", "answers.txt.bad-1700000000"};
  for (const char* name : stale) std::ofstream(root / name) << "half";
  for (const char* name : kept) std::ofstream(root / name) << "mine";
  // This name matches the pattern, but it belongs to a folder.
  fs::create_directory(root / ".folder.tmp-abcdef");
  fs::create_directory(root / "cache");
  std::ofstream(root / "cache" / ".font.txt.tmp-Zz9yX8") << "half";
  std::ofstream(root / "cache" / "font.txt") << "mine";

  engine_test::LogSpy log;
  // Two in the root and one in the cache folder make three.
  EXPECT_EQ(DataFolder(root).RemoveStaleTemporaries(), 3);
  EXPECT_FALSE(fs::exists(root / "cache" / ".font.txt.tmp-Zz9yX8")) << "the cache's too";
  EXPECT_TRUE(fs::exists(root / "cache" / "font.txt"));
  for (const char* name : stale) EXPECT_FALSE(fs::exists(root / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(root / name)) << name;
  EXPECT_TRUE(fs::is_directory(root / ".folder.tmp-abcdef"));
  EXPECT_TRUE(log.Has(LogLevel::Info, ".answers.txt.tmp-a1B2c3"));
  EXPECT_EQ(DataFolder(root / "missing").RemoveStaleTemporaries(), 0) << "a missing folder is no error";
}

}  // namespace
