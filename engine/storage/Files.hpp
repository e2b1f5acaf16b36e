#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file operations on the private data folder. Failures are logged and
// reported by the return value; nothing here throws.
class Files {
 public:
  // Writes to a temporary file next to `path`, flushes it to disk and renames it
  // over `path`, so a crash leaves either the old file or the new one, never half
  // of either. On failure the temporary file is removed and the old file is intact.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

  // The whole file, or nothing when it is missing or unreadable (the latter is
  // logged, or described in `error` when one is given: the log is the main
  // thread's, so a worker passes one).
  static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);

  static bool Exists(const std::filesystem::path& path);

  // Renames a file that cannot be used to "<name>.bad-<unixtime>" in its folder
  // (then "-1", "-2", ... when taken), so it is kept for the user, never overwritten.
  // Returns the new path.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::int64_t unixTime);

  // Regular files directly in `folder`, sorted by path; empty when it is missing.
  static std::vector<std::filesystem::path> List(const std::filesystem::path& folder);
};

}  // namespace engine
