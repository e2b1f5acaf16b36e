#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;

// The observable state of a running app as one JSON object: the object tree,
// preferences, the data folder's files and every output recorded since start.
// Subsystems add the fields they own (UI widgets, sounds, speech).
class StateDump {
 public:
  using Json = nlohmann::ordered_json;
  using ObjectFieldWriter = std::function<void(const GameObject&, Json&)>;
  using SectionWriter = std::function<Json(Engine&)>;

  static void AddObjectFieldWriter(ObjectFieldWriter writer);
  // Replaces the writer of a top-level section such as "sounds" or "speech".
  static void SetSection(const std::string& name, SectionWriter writer);

  static Json Build(Engine& engine);
  static bool WriteFile(Engine& engine, const std::filesystem::path& path);

  // A 32-bit float as the shortest decimal that reads back to it.
  static Json Number(float value);
};

}  // namespace engine
