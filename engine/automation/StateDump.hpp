#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
struct Color;

// The observable state of a running app as one JSON object: the object tree
// with the fields of its renderers and widgets, preferences, the data
// folder's files and every output recorded since start (sounds, vibrations,
// speech, URLs, log lines). Automation sits above every subsystem it reads,
// so it knows each of them; none of them knows the dump.
class StateDump {
 public:
  using Json = nlohmann::ordered_json;

  static Json Build(Engine& engine);
  static bool WriteFile(Engine& engine, const std::filesystem::path& path);

  // A 32-bit float as the shortest decimal that reads back to it.
  static Json Number(float value);
  // A colour as [r, g, b, a], each 0..1 in that shortest form.
  static Json Rgba(const Color& color);
};

}  // namespace engine
