/*
 * Moves JSON text between memory and a named file in the data folder, wrapping and unwrapping it
 * with SetupFileEnvelope. Loading goes from path to bytes to decoded text; bytes that do not
 * decode go to SetAside, which the Load template also calls when the JSON does not fit the object.
 * A missing file is an ordinary outcome and is not logged.
 */
#include "app/core/SetupFile.hpp"

#include "app/core/SetupFileEnvelope.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/Files.hpp"

namespace app {

bool SetupFile::SaveJson(const std::string& json, std::string_view fileName) {
  engine::DataFolder& folder = engine::Engine::Current().dataFolder();
  if (!folder.Exists()) return false;
  const std::filesystem::path path = folder.PathOf(fileName);
  if (path.empty()) return false;
  return engine::Files::WriteAtomically(path, SetupFileEnvelope::Encode(json));
}

std::optional<std::string> SetupFile::LoadJson(std::string_view fileName) {
  engine::DataFolder& folder = engine::Engine::Current().dataFolder();
  const std::filesystem::path path = folder.PathOf(fileName);
  if (path.empty() || !engine::Files::Exists(path)) return std::nullopt;
  std::optional<std::string> bytes = engine::Files::ReadAll(path);
  // A failed read says nothing about the contents, so the file stays where it is, unlike one that
  // was read but did not decode.
  if (!bytes) {
    engine::Log::Warning("[SetupFile] cannot read '" + path.string() + "'; keeping the current data");
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> json = SetupFileEnvelope::Decode(*bytes, &error);
  if (!json) {
    SetAside(fileName, "it is not a setup file (" + error + ")");
    return std::nullopt;
  }
  return json;
}

void SetupFile::SetAside(std::string_view fileName, const std::string& reason) {
  const std::filesystem::path path = engine::Engine::Current().dataFolder().PathOf(fileName);
  const auto moved = engine::Files::MoveAside(path);
  engine::Log::Warning("[SetupFile] '" + std::string(fileName) + "' was not loaded because " + reason +
                       (moved ? "; kept as '" + moved->filename().string() + "'" : "; it could not be moved aside") +
                       "; keeping the current data");
}

}  // namespace app
