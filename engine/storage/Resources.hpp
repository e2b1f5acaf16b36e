#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only app resources found by relative path ("i18n/English.json") in a list
// of root folders searched in order, so generated files can sit beside the
// source assets and a test can put its own folder first.
class Resources {
 public:
  explicit Resources(std::vector<std::filesystem::path> roots);

  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  // The first root holding a regular file at `relativePath`. Absolute paths and
  // ".." segments are refused with a warning; a miss is not logged here.
  std::optional<std::filesystem::path> Find(std::string_view relativePath) const;
  // The file's contents; a missing or unreadable resource is logged.
  std::optional<std::string> LoadText(std::string_view relativePath) const;
  // The relative paths of the regular files directly inside `relativeFolder`
  // across all roots, sorted by name; a name in an earlier root hides the same
  // name in a later one. A missing folder gives an empty list.
  std::vector<std::string> ListFolder(std::string_view relativeFolder) const;
  // The same bytes as LoadText (std::string holds binary data just as well).
  std::optional<std::string> LoadBytes(std::string_view relativePath) const { return LoadText(relativePath); }

  // The source tree's assets/ (or $ORBALIS_ASSETS when set), then the build's
  // generated assets folder.
  static Resources Default();
  // The assets an installed binary carries in its prefix, when this binary is one.
  static std::optional<std::filesystem::path> InstalledRoot();

 private:
  std::vector<std::filesystem::path> roots_;
};

}  // namespace engine
