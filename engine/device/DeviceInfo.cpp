/*
 * Detect fills a DeviceInfo from separate probes: the DMI product name, SDL's platform name with
 * the kernel release, and the user's first preferred locale. Each probe copes with its own
 * failures, so a source that cannot be read costs one value and not the whole call. The locale
 * goes through LanguageName, which cuts it down to its language code and looks that up in a fixed
 * table. The safe-area and reduced-motion fields keep their defaults here.
 */
#include "engine/device/DeviceInfo.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <array>
#include <fstream>
#include <utility>

#include "engine/base/Log.hpp"

namespace engine {

namespace {

constexpr std::string_view kDefaultLanguage = "English";

// The size is written out, so a new row means raising it too: surplus rows do not compile, and a
// size too large leaves empty pairs that would match an empty code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 53> kLanguages = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"cy", "Welsh"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},
    {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},
    {"gl", "Galician"},   {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ka", "Georgian"},   {"kk", "Kazakh"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
    {"zh", "Chinese"},
}};

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string DetectModel() {
  std::ifstream file("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  if (file) std::getline(file, model);
  model = Trimmed(std::move(model));
  // A missing file and one with only blanks both arrive here as an empty string.
  return model.empty() ? "Desktop" : model;
}

std::string DetectOs() {
  std::string description = SDL_GetPlatform();
  utsname names{};
  if (::uname(&names) == 0) description += std::string(" ") + names.release;
  return description;
}

std::string DetectLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) {
    Log::Debug(std::string("[Device] no preferred locale (") + SDL_GetError() + "); using English");
    return std::string(kDefaultLanguage);
  }
  // SDL lists locales in order of preference, so the first entry decides.
  std::string language = locales[0].language != nullptr ? DeviceInfo::LanguageName(locales[0].language)
                                                         : std::string(kDefaultLanguage);
  // The list is one block that the caller owns; it is freed after the name has been copied into a
  // string of its own.
  SDL_free(locales);
  return language;
}

}  // namespace

std::string DeviceInfo::LanguageName(std::string_view localeCode) {
  // Without a separator find_first_of gives npos and substr keeps the whole code: "pt-BR" becomes
  // "pt", "de" stays "de".
  const std::string_view code = localeCode.substr(0, localeCode.find_first_of("-_.@"));
  std::string lower;
  for (const char c : code) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& [iso, name] : kLanguages)
    if (iso == lower) return std::string(name);
  return std::string(kDefaultLanguage);
}

DeviceInfo DeviceInfo::Detect() {
  DeviceInfo info;
  info.model = DetectModel();
  info.osDescription = DetectOs();
  info.appVersion = ORBALIS_VERSION;
  info.platform = PlatformKind::Desktop;
  info.language = DetectLanguage();
  return info;
}

}  // namespace engine
