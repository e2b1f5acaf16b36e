/*
 * Turns terms into texts in the current language, with the fallback language behind it. The
 * constructor reads only the list of languages; a language's table is read from its own file when
 * TermsOf is first asked for it. Load puts in ready-made tables instead. Both ways end in Install,
 * which replaces the languages and tables and then picks the start language. Lookups are const yet
 * may change unread_ and termsByCode_, which they share.
 */
#include "engine/i18n/Localization.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Resources.hpp"

namespace engine {
namespace {

std::optional<nlohmann::json> ParseResource(const Resources& resources, const std::string& path) {
  const auto text = resources.LoadText(path);
  if (!text) return std::nullopt;
  // With false as the last argument, broken JSON gives a discarded value instead of an exception.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    Log::Error("[Localization] " + path + " is not valid JSON");
    return std::nullopt;
  }
  return json;
}

// One language's terms; a missing or broken file gives none, so its texts
// fall back to English.
std::map<std::string, std::string> ReadTerms(const Resources& resources, const std::string& code) {
  std::map<std::string, std::string> table;
  const auto json = ParseResource(resources, "i18n/" + code + ".json");
  if (!json || !json->is_object()) return table;
  for (const auto& [term, translation] : json->items()) {
    if (translation.is_string()) {
      table[term] = translation.get<std::string>();
    } else {
      Log::Warning("[Localization] i18n/" + code + ".json: \"" + term + "\" is not a text");
    }
  }
  return table;
}

}  // namespace

Localization::Localization(Engine& engine) : engine_(engine) { LoadFromResources(); }

void Localization::LoadFromResources() {
  const Resources& resources = engine_.resources();
  std::vector<Language> languages;
  std::set<std::string> codes;
  if (auto list = ParseResource(resources, "i18n/languages.json"); list && list->is_array()) {
    for (const auto& entry : *list) {
      // value() gives its default, here null, for an absent key, so one test covers both a missing
      // field and one of the wrong type. It throws on anything but an object, hence the check
      // before it.
      if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
          !entry.value("code", nlohmann::json()).is_string()) {
        Log::Warning("[Localization] i18n/languages.json: skipped an entry without a name and a code");
        continue;
      }
      languages.push_back({entry["name"].get<std::string>(), entry["code"].get<std::string>()});
      codes.insert(languages.back().code);
    }
  }
  // No tables yet: each code waits in the unread set until TermsOf needs it.
  Install(std::move(languages), {}, std::move(codes));
}

void Localization::Load(std::vector<Language> languages,
                        std::map<std::string, std::map<std::string, std::string>> termsByCode) {
  // The empty unread set keeps TermsOf away from the files, so only the given tables count.
  Install(std::move(languages), std::move(termsByCode), {});
}

void Localization::Install(std::vector<Language> languages, std::map<std::string, TermTable> termsByCode,
                           std::set<std::string> unread) {
  languages_ = std::move(languages);
  termsByCode_ = std::move(termsByCode);
  unread_ = std::move(unread);
  if (languages_.empty()) {
    Log::Error("[Localization] no languages are enabled; texts show their terms");
    // PickStartLanguage calls front(), which needs at least one language in the list.
    languages_.push_back({"English", kFallbackCode});
  }
  PickStartLanguage();
}

void Localization::PickStartLanguage() {
  const std::string stored = engine_.preferences().GetString(kLanguagePref, "");
  const std::string& device = engine_.device().language;
  const Language* chosen = nullptr;
  // The stored choice goes first and a match is not replaced later: with "Russian" stored on a
  // German device, Russian wins if enabled, else German, else the first language listed.
  for (const std::string& wanted : {stored, device}) {
    for (const Language& language : languages_) {
      if (!chosen && language.name == wanted) chosen = &language;
    }
  }
  current_ = chosen ? *chosen : languages_.front();
}

std::vector<std::string> Localization::GetAllLanguages() const {
  std::vector<std::string> names;
  for (const Language& language : languages_) names.push_back(language.name);
  return names;
}

void Localization::SetCurrentLanguage(const std::string& name) {
  for (const Language& language : languages_) {
    if (language.name != name) continue;
    // Saved even if the language is already current: that may have come from the device, and the
    // player's choice must outlast a change there.
    engine_.preferences().SetString(kLanguagePref, name);
    if (current_.name == name) return;
    current_ = language;
    // Emitted after current_ is set, so listeners that ask for texts get the new language.
    languageChanged.Emit();
    return;
  }
  Log::Warning("[Localization] there is no enabled language named \"" + name + "\"");
}

const Localization::TermTable* Localization::TermsOf(const std::string& code) const {
  // erase returns 1 only the first time a code is asked for, so a file is read at most once per
  // Install, even when it gave no terms.
  if (unread_.erase(code) != 0) termsByCode_[code] = ReadTerms(engine_.resources(), code);
  auto it = termsByCode_.find(code);
  // std::map does not move its entries, so the pointer survives the reading of other languages,
  // but not the next Install.
  return it == termsByCode_.end() ? nullptr : &it->second;
}

std::optional<std::string> Localization::GetTranslation(const std::string& term) const {
  for (const std::string& code : {current_.code, std::string(kFallbackCode)}) {
    if (const auto* terms = TermsOf(code)) {
      // A term with an empty translation counts as found and does not fall back.
      if (auto it = terms->find(term); it != terms->end()) return it->second;
    }
  }
  return std::nullopt;
}

std::string Localization::Translate(const std::string& term) const { return GetTranslation(term).value_or(term); }

bool Localization::ContainsTerm(const std::string& term) const {
  // This may read the file of every enabled language, as a term found nowhere has to be looked for
  // in all of them.
  for (const Language& language : languages_) {
    if (const auto* terms = TermsOf(language.code); terms && terms->count(term) != 0) return true;
  }
  // Covers tables under codes that are not in the language list, which Load accepts as well.
  for (const auto& [code, terms] : termsByCode_) {
    if (terms.count(term) != 0) return true;
  }
  return false;
}

std::vector<std::string> Localization::Terms(const std::string& code) const {
  std::vector<std::string> terms;
  if (const auto* table = TermsOf(code)) {
    for (const auto& [term, translation] : *table) terms.push_back(term);
  }
  return terms;
}

}  // namespace engine
