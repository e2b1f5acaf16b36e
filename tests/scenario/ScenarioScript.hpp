#pragma once
// What the scenario tests share beside running the binary: the short forms
// their scripts are written in, and the reads of a state dump they all make.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// "T DUMP name" becomes a dump to name.json in `folder`, "T SHOT name" a
// screenshot to name.png there, so a script names its moments, not its files.
inline std::string ExpandScript(std::string script, const std::filesystem::path& folder) {
  const struct {
    const char* shortForm;
    const char* verb;
    const char* extension;
  } forms[] = {{"DUMP ", "dump ", ".json"}, {"SHOT ", "screenshot ", ".png"}};
  for (const auto& form : forms) {
    const std::size_t length = std::char_traits<char>::length(form.shortForm);
    for (std::size_t at = script.find(form.shortForm); at != std::string::npos; at = script.find(form.shortForm, at)) {
      const std::size_t end = script.find('\n', at);
      const std::string name = script.substr(at + length, end - at - length);  // to the end on a last line
      const std::string line = form.verb + (folder / (name + form.extension)).string();
      script.replace(at, end - at, line);
      at += line.size();
    }
  }
  return script;
}

// The first active object whose path ends with `pathEnd`, or null.
inline const nlohmann::json* ActiveObject(const nlohmann::json& dump, const std::string& pathEnd) {
  for (const auto& object : dump["objects"])
    if (object.value("active", false) && object["path"].get<std::string>().ends_with(pathEnd)) return &object;
  return nullptr;
}

// The text shown by the first active object with a text whose path ends with
// `pathEnd`; "<no pathEnd>" when none shows one, which no expectation matches.
inline std::string TextOf(const nlohmann::json& dump, const std::string& pathEnd) {
  for (const auto& object : dump["objects"])
    if (object.value("active", false) && object.contains("text") &&
        object["path"].get<std::string>().ends_with(pathEnd))
      return object["text"];
  return "<no " + pathEnd + ">";
}

// The shipped translations of one language, term to text.
inline nlohmann::json Translations(const std::string& code) {
  std::ifstream in(std::string(ORBALIS_ASSETS_DIR) + "/i18n/" + code + ".json");
  return nlohmann::json::parse(in);
}

// The lengths in milliseconds of the vibrations since start, in order.
inline std::vector<int> Vibrations(const nlohmann::json& dump) {
  std::vector<int> ms;
  for (const auto& v : dump["vibrations"]) ms.push_back(v["ms"]);
  return ms;
}

}  // namespace test
