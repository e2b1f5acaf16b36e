#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// The app's private data folder (answer lists, setups, preferences).
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  bool Exists() const;
  // Creates the folder and its parents; false (logged) when that fails.
  bool EnsureExists() const;

  // The path of a file directly in the folder, named like "/answers.txt". Names
  // that could reach outside the folder (containing "..", a NUL or a second "/")
  // or that do not start with "/" give an empty path and a warning.
  std::filesystem::path PathOf(std::string_view fileName) const;

  // Removes the temporary files that saves interrupted by a crash or a kill
  // left in the folder (".<name>.tmp-XXXXXX", never renamed over their file);
  // returns how many went. Call once at start, before anything saves.
  int RemoveStaleTemporaries() const;

  // SDL's per-user preference folder, else $HOME/.local/share/orbalis.
  static std::filesystem::path DefaultRoot();

 private:
  std::filesystem::path root_;
};

}  // namespace engine
