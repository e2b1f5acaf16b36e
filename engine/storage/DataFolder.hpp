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
  // The path of a file the engine keeps for itself and could make again at
  // any time (what a slow lookup found), named as for PathOf. They live in a
  // "cache" folder of their own, so the top level holds only the app's files;
  // the folder is not made here.
  std::filesystem::path CachePathOf(std::string_view fileName) const;
  // The folder those files live in.
  std::filesystem::path CacheFolder() const;

  // Removes the temporary files that saves interrupted by a crash or a kill
  // left in the folder or its cache (".<name>.tmp-XXXXXX", never renamed over
  // their file);
  // returns how many went. Call once at start, before anything saves.
  int RemoveStaleTemporaries() const;

  // SDL's per-user preference folder, else $HOME/.local/share/orbalis.
  static std::filesystem::path DefaultRoot();

 private:
  std::filesystem::path root_;
};

}  // namespace engine
