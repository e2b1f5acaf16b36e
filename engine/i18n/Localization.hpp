#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/i18n/Language.hpp"

namespace engine {

class Engine;

// The interface languages and their terms. The enabled languages come from
// "i18n/languages.json" (in order), each language's terms from
// "i18n/<code>.json" (flat: term to translation), read the first time that
// language is asked for, so a start reads only the languages it shows. The
// current language is remembered across runs; on the first run it is the
// device language when enabled, else the first language.
class Localization {
 public:
  static constexpr const char* kLanguagePref = "Localization_Language";
  static constexpr const char* kFallbackCode = "en";

  explicit Localization(Engine& engine);

  // Replaces the languages and terms (tests, or a reload of the resources),
  // then picks the current language as at start-up.
  void Load(std::vector<Language> languages, std::map<std::string, std::map<std::string, std::string>> termsByCode);

  const std::vector<Language>& languages() const { return languages_; }
  std::vector<std::string> GetAllLanguages() const;
  const std::string& CurrentLanguage() const { return current_.name; }
  const std::string& CurrentLanguageCode() const { return current_.code; }
  // Switches by English name and remembers the choice; an unknown name is
  // logged and ignored. Everything bound to a term follows at once.
  void SetCurrentLanguage(const std::string& name);

  // The term in the current language, else in English; none when neither has it.
  std::optional<std::string> GetTranslation(const std::string& term) const;
  // The translation, or the term itself.
  std::string Translate(const std::string& term) const;
  bool ContainsTerm(const std::string& term) const;
  // Every term of any language, for checks of completeness.
  std::vector<std::string> Terms(const std::string& code) const;

  // After each change of the current language.
  Signal<> languageChanged;

 private:
  using TermTable = std::map<std::string, std::string>;
  void LoadFromResources();
  void Install(std::vector<Language> languages, std::map<std::string, TermTable> termsByCode, std::set<std::string> unread);
  void PickStartLanguage();
  // Reads the language's file first when it has not been read yet.
  const TermTable* TermsOf(const std::string& code) const;

  Engine& engine_;
  std::vector<Language> languages_;
  // Filled as languages are first asked for, which const lookups may do.
  mutable std::map<std::string, TermTable> termsByCode_;
  mutable std::set<std::string> unread_;
  Language current_;
};

}  // namespace engine
