/*
 * Build gathers the dump by giving each section its own key, and WriteFile turns the result into
 * text and saves it. The local helpers read the scene, preferences, data folder, recorders and
 * log, while sounds and speech come from the AudioDumpSections functions. Nothing is kept between
 * calls, so each dump reads the engine afresh. The JSON type keeps insertion order, so the order
 * of the assignments is the order of the keys in the file.
 */
#include "engine/automation/StateDump.hpp"

#include <charconv>
#include <cmath>

#include "engine/automation/AudioDumpSections.hpp"
#include "engine/automation/Base64.hpp"
#include "engine/automation/RenderDumpFields.hpp"
#include "engine/automation/UiDumpFields.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/RecordingVibrator.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/Files.hpp"

namespace engine {
namespace {

// Frame times are sums of 1/60 s; microseconds are all a reader needs.
double RoundedSeconds(double t) { return std::round(t * 1e6) / 1e6; }

StateDump::Json Vector(const Vector3& v) {
  return StateDump::Json::array({StateDump::Number(v.x), StateDump::Number(v.y), StateDump::Number(v.z)});
}

StateDump::Json Objects(Engine& engine) {
  // Starting from an explicit array makes an empty result print as [] and not null; the other
  // sections do the same with [] or {}.
  StateDump::Json list = StateDump::Json::array();
  for (GameObject* object : engine.scene().AllObjects(true)) {
    StateDump::Json entry;
    entry["path"] = object->Path();
    entry["name"] = object->name();
    entry["active"] = object->activeInHierarchy();
    // The tag is left out for untagged objects, so a reader must take a missing key as "Untagged".
    if (object->tag() != "Untagged") entry["tag"] = object->tag();
    StateDump::Json components = StateDump::Json::array();
    for (Component* c : object->components()) components.push_back(std::string(c->TypeName()));
    entry["components"] = std::move(components);
    const Transform* t = object->transform();
    entry["position"] = Vector(t->position());
    entry["rotation"] = Vector(t->eulerAngles());
    entry["scale"] = Vector(t->lossyScale());
    // Both writers add keys to the same entry. The UI one runs last, so its value stays if both
    // write the same key.
    WriteRenderDumpFields(*object, entry);
    WriteUiDumpFields(*object, entry);
    list.push_back(std::move(entry));
  }
  return list;
}

StateDump::Json Prefs(Engine& engine) {
  StateDump::Json prefs = StateDump::Json::object();
  for (const PreferenceEntry& e : engine.preferences().Entries()) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Only floats need the detour through Number: stored directly, 0.1f would widen to a
          // double and print as 0.10000000149011612.
          if constexpr (std::is_same_v<V, float>) {
            prefs[e.key] = StateDump::Number(v);
          } else {
            prefs[e.key] = v;
          }
        },
        e.value);
  }
  return prefs;
}

StateDump::Json DataFiles(Engine& engine) {
  StateDump::Json files = StateDump::Json::object();
  const DataFolder& folder = engine.dataFolder();
  if (!folder.Exists()) return files;
  for (const std::filesystem::path& path : Files::List(folder.Root())) {
    // An unreadable file is left out rather than failing the dump. Contents are Base64 because
    // they may be bytes that no JSON string can hold. The key is the bare file name, without its
    // folder.
    if (auto bytes = Files::ReadAll(path)) files[path.filename().string()] = Base64::Encode(*bytes);
  }
  return files;
}

StateDump::Json Vibrations(Engine& engine) {
  StateDump::Json list = StateDump::Json::array();
  // Only a recording vibrator keeps a history. With another kind the list stays empty, so [] can
  // mean that nothing vibrated or that nothing was recorded; Urls works the same way.
  if (auto* recorder = dynamic_cast<RecordingVibrator*>(&engine.vibrator())) {
    // Each inner pair starts with a string, so the braces build an object with the keys t and ms,
    // not nested arrays.
    for (const auto& r : recorder->Records()) list.push_back({{"t", RoundedSeconds(r.time)}, {"ms", r.milliseconds}});
  }
  return list;
}

StateDump::Json Urls(Engine& engine) {
  StateDump::Json list = StateDump::Json::array();
  if (auto* recorder = dynamic_cast<RecordingUrlOpener*>(&engine.urlOpener())) {
    for (const std::string& url : recorder->Urls()) list.push_back(url);
  }
  return list;
}

StateDump::Json LogLines() {
  StateDump::Json list = StateDump::Json::array();
  for (const LogEntry& e : Log::Entries())
    list.push_back({{"t", RoundedSeconds(e.time)}, {"level", std::string(ToString(e.level))}, {"text", e.text}});
  return list;
}

}  // namespace

// Writes the float in its shortest round-trip form, then reads that text as a double, which the
// JSON writer prints just as short: 0.1f becomes "0.1" and then the double 0.1. NaN and infinity
// survive both steps and are printed as null.
StateDump::Json StateDump::Number(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  double shortest = value;
  std::from_chars(text, result.ptr, shortest);
  return shortest;
}

StateDump::Json StateDump::Rgba(const Color& c) {
  return Json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
}

StateDump::Json StateDump::Build(Engine& engine) {
  Json dump;
  // Rounded to six decimals, so a single 1/60 s frame reads 0.016667.
  dump["time"] = RoundedSeconds(engine.clock().unscaledTime());
  dump["scene"] = engine.scene().currentSceneName();
  dump["objects"] = Objects(engine);
  dump["prefs"] = Prefs(engine);
  dump["files"] = DataFiles(engine);
  dump["sounds"] = SoundsDumpSection(engine);
  dump["vibrations"] = Vibrations(engine);
  dump["speech"] = SpeechDumpSection(engine);
  dump["urls"] = Urls(engine);
  // Read last, so that a line logged while the earlier sections are built can still appear.
  dump["log"] = LogLines();
  return dump;
}

// The whole text is built in memory before the path is touched. It is indented by two spaces, and
// valid non-ASCII characters are written as they are, not as escapes.
bool StateDump::WriteFile(Engine& engine, const std::filesystem::path& path) {
  // Invalid UTF-8 in a name or a log line must not abort the dump.
  const std::string text = Build(engine).dump(2, ' ', false, Json::error_handler_t::replace);
  return Files::WriteAtomically(path, text + "\n");
}

}  // namespace engine
