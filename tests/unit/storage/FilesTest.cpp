/*
 * Checks the file helpers on real files in temporary folders: atomic replacement, whole-file
 * reading, existence, moving a bad file aside and listing. Tests prepare files with plain streams,
 * call one helper, and then look at the contents, the names left in the folder and the log. A disk
 * that runs full is imitated by a process-wide limit on file size.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>

#include "engine/storage/Files.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::Files;
using engine::LogLevel;
namespace fs = std::filesystem;

// The unnamed stream is closed at the end of the statement, so the bytes can be read right after
// the call. Binary mode keeps line endings as given.
void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Lists hidden files and folders too, so a forgotten temporary file shows up in the comparison.
// Directory iteration has no defined order, hence the sort.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes every write past `bytes` fail in this process (EFBIG), as a full disk would.
class FileSizeLimit {
 public:
  // The limit holds for the whole process while the object lives, so its scope should contain
  // little besides the write under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Going over the limit also raises SIGXFSZ, whose default action ends the process. Ignoring it
    // lets the write return its error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. With the hard limit left alone, the destructor may raise the
    // soft one again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back first, while the signal is still ignored, and the former handler after it.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(FilesWriteAtomically, CreatesAndReplacesWithExactBytesAndNoLeftovers) {
  engine_test::TempFolder folder;
  const fs::path target = folder / "answers.txt";
  // The explicit length of 9 keeps the bytes after the NUL, which a plain literal would lose. The
  // mix of NUL, 0xff and CR LF would reveal text handling or line-ending conversion.
  const std::string binary("line\n\0\xff\r\n", 9);
  ASSERT_TRUE(Files::WriteAtomically(target, binary));
  EXPECT_EQ(Files::ReadAll(target), binary);
  ASSERT_TRUE(Files::WriteAtomically(target, "second"));
  EXPECT_EQ(Files::ReadAll(target), "second");
  // Empty contents are a valid write: the file stays and has no bytes.
  ASSERT_TRUE(Files::WriteAtomically(target, ""));
  EXPECT_EQ(Files::ReadAll(target), "");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"answers.txt"});
}

TEST(FilesWriteAtomically, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  engine_test::TempFolder folder;
  const fs::path target = folder / "setup.json";
  WriteBytes(target, "old contents");
  engine_test::LogSpy log;
  bool written = true;
  {
    // The 64 KiB write breaks off at 1 KiB. The inner block lifts the limit before the checks,
    // whose own output could otherwise be hit by it.
    FileSizeLimit limit(1024);
    written = Files::WriteAtomically(target, std::string(64 * 1024, 'n'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(Files::ReadAll(target), "old contents");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"setup.json"});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "setup.json"));
}

TEST(FilesWriteAtomically, TargetsThatCannotBeReplacedFailWithoutDamage) {
  engine_test::TempFolder folder;
  fs::create_directories(folder / "a folder" / "inside");
  struct Case {
    const char* what;
    fs::path target;
  };
  const Case cases[] = {
      {"the folder is missing", folder / "missing" / "file.txt"},
      {"the target is a folder", folder / "a folder"},
  };
  for (const auto& c : cases) {
    engine_test::LogSpy log;
    EXPECT_FALSE(Files::WriteAtomically(c.target, "bytes")) << c.what;
    EXPECT_TRUE(log.Has(LogLevel::Warning, c.target.string())) << c.what;
  }
  // No temporary file may be left beside a target that could not be replaced.
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"a folder"});
  EXPECT_TRUE(fs::exists(folder / "a folder" / "inside"));
}

TEST(FilesWriteAtomically, KeepsThePermissionsOfTheReplacedFile) {
  engine_test::TempFolder folder;
  const fs::path target = folder / "shared.txt";
  WriteBytes(target, "old");
  // This is mode 0640. A replacement is a new file with a mode of its own, so the old mode has to
  // be carried over to it.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(Files::WriteAtomically(target, "new"));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FilesReadAll, MissingIsQuietAndUnreadableIsLogged) {
  engine_test::TempFolder folder;
  engine_test::LogSpy log;
  EXPECT_EQ(Files::ReadAll(folder / "missing.txt"), std::nullopt);
  EXPECT_FALSE(log.HasAtLeast(LogLevel::Warning)) << "a file not written yet is normal";
  // A folder stands for the unreadable file: it exists but cannot be read as one, even by a root
  // user, whom permission bits would not stop.
  EXPECT_EQ(Files::ReadAll(folder.path()), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Warning, folder.path().string()));
}

// A worker may not log: given a place for the error, a read says why it
// failed there and logs nothing, and still reads a whole file of any size.
TEST(FilesReadAll, WithAnErrorPlaceNothingIsLogged) {
  engine_test::TempFolder folder;
  engine_test::LogSpy log;
  std::string error;
  EXPECT_EQ(Files::ReadAll(folder.path(), &error), std::nullopt);
  EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
  EXPECT_FALSE(log.HasAtLeast(LogLevel::Warning));

  // Cleared so that the next check shows the missing file itself adds no message.
  error.clear();
  EXPECT_EQ(Files::ReadAll(folder / "missing.txt", &error), std::nullopt);
  EXPECT_EQ(error, "") << "missing is not an error";
  // The differing last byte shows that the tail of a large file arrives, and in its place.
  std::string large(200000, 'x');
  large[199999] = 'y';
  WriteBytes(folder / "large.bin", large);
  EXPECT_EQ(Files::ReadAll(folder / "large.bin", &error), large);
}

TEST(FilesExists, SeesFilesFoldersAndDanglingLinks) {
  engine_test::TempFolder folder;
  WriteBytes(folder / "file", "x");
  // fs::exists follows links and would call this name free, so the helper has to look at the link
  // itself.
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  EXPECT_TRUE(Files::Exists(folder / "file"));
  EXPECT_TRUE(Files::Exists(folder.path()));
  EXPECT_TRUE(Files::Exists(folder / "dangling")) << "a name in use, even if its target is gone";
  EXPECT_FALSE(Files::Exists(folder / "missing"));
}

TEST(FilesMoveAside, RenamesBesideTheFileAndNeverOverwrites) {
  engine_test::TempFolder folder;
  const fs::path file = folder / "answers.txt";
  WriteBytes(folder / "answers.txt.bad-1700000000", "first");
  WriteBytes(folder / "answers.txt.bad-1700000000-1", "second");

  WriteBytes(file, "third");
  // The name for this second and its "-1" variant are both taken, so the next free number is 2.
  const auto moved = Files::MoveAside(file, 1700000000);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, folder / "answers.txt.bad-1700000000-2");
  EXPECT_EQ(Files::ReadAll(*moved), "third");
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_EQ(Files::ReadAll(folder / "answers.txt.bad-1700000000"), "first");
  EXPECT_EQ(Files::ReadAll(folder / "answers.txt.bad-1700000000-1"), "second");

  // A second that no file uses yet needs no number.
  WriteBytes(file, "fourth");
  EXPECT_EQ(Files::MoveAside(file, 1700000001), folder / "answers.txt.bad-1700000001");
}

TEST(FilesMoveAside, UsesTheCurrentTimeAndReportsAMissingFile) {
  engine_test::TempFolder folder;
  WriteBytes(folder / "prefs", "x");
  const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  const auto moved = Files::MoveAside(folder / "prefs");
  ASSERT_TRUE(moved);
  const std::string name = moved->filename().string();
  ASSERT_EQ(name.rfind("prefs.bad-", 0), 0u) << name;
  // "prefs.bad-" has 10 characters, so the time in seconds starts at index 10. It may equal the
  // time taken before the call, or be later if a second has passed.
  EXPECT_GE(std::stoll(name.substr(10)), before);

  engine_test::LogSpy log;
  EXPECT_EQ(Files::MoveAside(folder / "missing"), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "missing"));
}

TEST(FilesList, SortedRegularFilesOfOneFolderOnly) {
  engine_test::TempFolder folder;
  WriteBytes(folder / "b.txt", "");
  WriteBytes(folder / "a.txt", "");
  WriteBytes(folder / "C.txt", "");
  fs::create_directories(folder / "sub");
  WriteBytes(folder / "sub" / "nested.txt", "");
  std::vector<std::string> names;
  for (const auto& path : Files::List(folder.path())) {
    EXPECT_EQ(path.parent_path(), folder.path());
    names.push_back(path.filename().string());
  }
  // The order is by byte value, which puts the capital C before the small letters. The folder
  // "sub" and the file inside it are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"C.txt", "a.txt", "b.txt"}));
  EXPECT_TRUE(Files::List(folder / "missing").empty());
}

}  // namespace
