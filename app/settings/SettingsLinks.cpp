/*
 * Starts from the built-in links and overwrites those that the JSON file supplies as strings, so
 * each member falls back on its own.
 */
#include "app/settings/SettingsLinks.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Resources.hpp"

namespace app {

SettingsLinks SettingsLinks::Load() {
  SettingsLinks links;
  const auto text = engine::Engine::Current().resources().LoadText("config/links.json");
  if (!text) return links;
  // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
  // so ends in the same warning below.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("[SettingsLinks] config/links.json is not a JSON object; using the built-in links");
    return links;
  }
  const std::pair<const char*, std::string*> members[] = {
      {"vk", &links.VK_URL},           {"instagram", &links.INSTAGRAM_URL}, {"youtube", &links.YOUTUBE_URL},
      {"facebook", &links.FACEBOOK_URL}, {"policy", &links.POLICY_URL},    {"supportMail", &links.SUPPORT_MAIL}};
  // A missing member is skipped quietly, one of the wrong type is logged: {"vk": 5} warns and
  // leaves VK_URL as it was.
  for (const auto& [name, target] : members) {
    if (!json.contains(name)) continue;
    if (json[name].is_string()) {
      *target = json[name].get<std::string>();
    } else {
      engine::Log::Warning(std::string("[SettingsLinks] config/links.json: \"") + name + "\" is not a text");
    }
  }
  return links;
}

}  // namespace app
