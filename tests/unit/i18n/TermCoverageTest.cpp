// Every term the app's sources name is translated in every shipped language,
// and the language files agree with each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The build supplies this path. It must not end in a slash, because parent_path() would then give
// the assets folder itself and the sources beside it would not be found.
const fs::path kAssets = ORBALIS_ASSETS_DIR;
const fs::path kAppSources = kAssets.parent_path() / "app";

// A file that cannot be opened reads as an empty string. For JSON this still fails the test, since
// parsing an empty text throws.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadAll(path)); }

// Keeps the order of languages.json, which the test of the shipped languages relies on.
std::vector<std::string> LanguageCodes() {
  std::vector<std::string> codes;
  for (const auto& language : ReadJson(kAssets / "i18n" / "languages.json")) codes.push_back(language.at("code"));
  return codes;
}

// Finds terms by searching the source text for Term("name") with a plain literal. A name held in a
// variable, containing a backslash or followed by a second argument is not matched, so such terms
// are not covered here.
std::set<std::string> TermsUsedByTheApp() {
  const std::regex term(R"re(Term\("([^"\\]+)"\))re");
  std::set<std::string> terms;
  for (const auto& entry : fs::recursive_directory_iterator(kAppSources)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".hpp") continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), term), end; it != end; ++it) terms.insert((*it)[1]);
  }
  terms.erase("...");  // the example in Term.hpp's own comment
  return terms;
}

// Collects marks such as {[COUNT]}, made of capitals and underscores only. Being a set, it lets a
// translation reorder or repeat them but not drop, add or rename one.
std::set<std::string> Placeholders(const std::string& text) {
  const std::regex placeholder(R"(\{\[[A-Z_]+\]\})");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
  return found;
}

TEST(TermCoverage, TheSixShippedLanguagesAreEnabledWithEnglishFirst) {
  EXPECT_EQ(LanguageCodes(), (std::vector<std::string>{"en", "ru", "de", "es", "fr", "pt"}));
}

TEST(TermCoverage, EveryTermTheAppUsesIsTranslatedInEveryLanguage) {
  for (const std::string& code : LanguageCodes()) {
    const nlohmann::json terms = ReadJson(kAssets / "i18n" / (code + ".json"));
    for (const std::string& term : TermsUsedByTheApp()) {
      EXPECT_TRUE(terms.contains(term)) << "\"" << term << "\" is missing from " << code << ".json";
    }
  }
}

TEST(TermCoverage, EveryLanguageHasEnglishsTermsWithTheirPlaceholdersAndNoEmptyText) {
  const nlohmann::json english = ReadJson(kAssets / "i18n" / "en.json");
  for (const std::string& code : LanguageCodes()) {
    const nlohmann::json terms = ReadJson(kAssets / "i18n" / (code + ".json"));
    for (const auto& [term, text] : english.items()) {
      // An ASSERT, because at() on the next line would throw for a missing term.
      ASSERT_TRUE(terms.contains(term)) << "\"" << term << "\" is missing from " << code << ".json";
      const std::string translation = terms.at(term);
      EXPECT_FALSE(translation.empty()) << code << ": " << term;
      EXPECT_EQ(Placeholders(translation), Placeholders(text)) << code << ": " << term;
    }
    // The other direction: with the loop above it makes each language's terms exactly those of
    // English.
    for (const auto& [term, text] : terms.items()) {
      EXPECT_TRUE(english.contains(term)) << code << ".json has \"" << term << "\", which English lacks";
    }
  }
}

}  // namespace
