/*
 * Replaces, reads, sets aside and lists whole files through POSIX calls and std::filesystem. A
 * save goes through a temporary file in the target's folder: bytes are written and synced, the
 * file is renamed over the target, then the folder is synced, and durability depends on that
 * order. Setting a file aside tries one candidate name after another through a rename that refuses
 * to replace. The only state kept between calls is the save counter used for crash testing.
 */
#include "engine/storage/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/base/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

void LogFailure(std::string_view what, const fs::path& path, int error) {
  Log::Warning("[Files] " + std::string(what) + " " + path.string() + ": " + ErrnoText(error));
}

// The rename is only durable once the folder entry itself is on disk.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which open() would reject, so "." stands for the
  // current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Not being able to sync is no failed save: by now the rename has happened and the new content
  // is in place.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The order matters: fflush hands stdio's buffer to the kernel and fsync then puts the kernel's
// copy on disk. An fsync alone would miss bytes still buffered here.
bool WriteAll(std::FILE* file, std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

// Renames without ever replacing an existing file. Returns 0 or an errno value.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two errors mean the flag or the call is unsupported. Any other, such as EEXIST, is the
  // real answer and goes back to MoveAside, which picks another name on it.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: check, then rename (a narrow race, never data loss
  // in practice since only this app writes the folder).
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name.
  if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Crash testing: with ORBALIS_KILL_AT_SAVE=N in the environment the process
// kills itself, as kill -9 would, on its Nth save, after the new bytes are on
// disk and before they replace the old file: the worst moment to die.
void KillHereWhenAsked() {
  // Read once, at the first save. An unset or non-numeric variable gives 0, which turns the test
  // off.
  static const long target = [] {
    const char* value = std::getenv("ORBALIS_KILL_AT_SAVE");
    return value ? std::strtol(value, nullptr, 10) : 0L;
  }();
  static std::atomic<long> saves{0};
  // With N=3, the first two saves raise the counter to 1 and 2 and return; the third matches and
  // goes on to the kill.
  if (target <= 0 || ++saves != target) return;
  std::fputs("[Files] ORBALIS_KILL_AT_SAVE: killed between write and rename\n", stderr);
  std::raise(SIGKILL);
}

}  // namespace

bool Files::WriteAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.parent_path();
  // The temporary file shares the target's folder because rename cannot cross file systems.
  // "/data/a.txt" gives "/data/.a.txt.tmp-XXXXXX", and mkstemp overwrites the X's in place, hence
  // the mutable string.
  std::string tempName = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) {
    LogFailure("cannot create a temporary file for", path, errno);
    return false;
  }
  const fs::path tempPath = tempName;

  // Keep the permissions of the file being replaced (new files stay private, 0600).
  struct stat old {};
  // The mask drops the file type bits of st_mode and keeps the permission bits with setuid, setgid
  // and sticky.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  // On success the stream owns fd and fclose closes it; only when fdopen fails must fd be closed
  // by hand.
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved first, since close and unlink may change errno before it is logged.
    const int error = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    LogFailure("cannot write", path, error);
    return false;
  }
  const bool written = WriteAll(file, bytes);
  int error = written ? 0 : errno;
  // The stream is closed even after a failed write, and the earlier error is the one kept. A late
  // error from fclose also fails the save, before the old file has been touched.
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  if (!written || error != 0) {
    ::unlink(tempPath.c_str());
    LogFailure("cannot write", path, error ? error : EIO);
    return false;
  }
  KillHereWhenAsked();
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(tempPath.c_str());
    LogFailure("cannot replace", path, error);
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::optional<std::string> Files::ReadAll(const fs::path& path, std::string* error) {
  // A missing file returns without coming through here, so a caller that passes an empty `error`
  // can tell "missing" (still empty) from a reported failure.
  const auto fail = [&](std::string message) -> std::optional<std::string> {
    if (error) {
      *error = std::move(message);
    } else {
      Log::Warning("[Files] " + message);
    }
    return std::nullopt;
  };
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  // Checked before opening, because fopen on a FIFO would block until something opened it for
  // writing.
  if (!fs::is_regular_file(status)) return fail("cannot read " + path.string() + ": not a regular file");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return fail("cannot open " + path.string() + ": " + ErrnoText(errno));
  std::string bytes;
  // One read into a buffer of the file's size, not growing copies of it.
  if (const auto size = fs::file_size(path, ec); !ec) bytes.reserve(static_cast<std::size_t>(size));
  // The reserved size is only a hint: reading goes on until fread returns 0, so a file that has
  // grown since is not cut short.
  char buffer[1 << 16];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) return fail("cannot read " + path.string() + ": " + ErrnoText(readError));
  return bytes;
}

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  // Looks at the entry itself, so a dangling symlink exists here although ReadAll, which follows
  // links, finds nothing.
  return fs::exists(fs::symlink_status(path, ec));
}

std::optional<fs::path> Files::MoveAside(const fs::path& path) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return MoveAside(path, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::optional<fs::path> Files::MoveAside(const fs::path& path, std::int64_t unixTime) {
  const std::string base = path.filename().string() + ".bad-" + std::to_string(unixTime);
  // For "a.txt" at time 1700000000 the names run "a.txt.bad-1700000000", then the same with "-1"
  // up to "-999". Only a taken name moves on to the next; other errors end the search.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    const fs::path target = path.parent_path() / name;
    const int error = RenameNoReplace(path, target);
    if (error == 0) {
      Log::Warning("[Files] moved " + path.string() + " aside to " + target.string());
      return target;
    }
    if (error != EEXIST && error != ENOTEMPTY) {
      LogFailure("cannot move aside", path, error);
      return std::nullopt;
    }
  }
  Log::Error("[Files] cannot move aside " + path.string() + ": every name is taken");
  return std::nullopt;
}

std::vector<fs::path> Files::List(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory)
      Log::Warning("[Files] cannot list " + folder.string() + ": " + ec.message());
    return files;
  }
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    // Kept apart from `ec`, so an entry whose type cannot be read is skipped without ending the
    // listing.
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files.push_back(it->path());
  }
  // A listing that breaks off midway still returns the files found so far.
  if (ec) Log::Warning("[Files] cannot list all of " + folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
