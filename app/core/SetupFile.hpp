#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/JsonUtility.hpp"

namespace app {

// Saves and loads a setup object as a file of the private data folder, in
// the setup-file envelope. A save replaces the file atomically; a file that
// cannot be read is moved aside (never overwritten) and the object keeps what
// it holds.
class SetupFile {
 public:
  // False when skipped (no data folder) or when writing failed.
  template <typename T>
  static bool Save(const T& object, std::string_view fileName) {
    return SaveJson(engine::JsonUtility::ToJson(object), fileName);
  }

  // True when the file was there and its contents were taken over.
  template <typename T>
  static bool Load(T& object, std::string_view fileName) {
    std::optional<std::string> json = LoadJson(fileName);
    if (!json) return false;
    // The app writes every member, so a text that lacks one or holds another
    // type is not ours to half-read: the next save would destroy the rest of it.
    std::string problem;
    if (!engine::JsonUtility::FromJsonExact(*json, object, &problem)) {
      SetAside(fileName, "its JSON is not of the setup object's shape (" + problem + ")");
      return false;
    }
    return true;
  }

  static bool SaveJson(const std::string& json, std::string_view fileName);
  // The JSON text inside the file; none when it is missing or unreadable
  // (an unreadable one is moved aside first).
  static std::optional<std::string> LoadJson(std::string_view fileName);
  static void SetAside(std::string_view fileName, const std::string& reason);
};

}  // namespace app
