#include "engine/i18n/NumberWords.hpp"

#include <unicode/ustring.h>

#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/i18n/SpelloutLibrary.hpp"

namespace engine {
namespace {

// UTF-16 from ICU to UTF-8; empty when ICU cannot convert it.
std::string Utf8(const std::vector<UChar>& text, int32_t length) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t size = 0;
  u_strToUTF8(nullptr, 0, &size, text.data(), length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), size, nullptr, text.data(), length, &status);
  return U_FAILURE(status) ? std::string() : out;
}

// Building a language's spell-out rules takes milliseconds (ICU parses them
// from text), once per language here instead of once per number shown; a
// language without rules is remembered too, and logged once. Never freed:
// the speech worker may spell while the process exits.
class Formats {
 public:
  // `languageCode`'s format through `icu`, made on first use; null when ICU
  // has no rules for it. Called with lock() held.
  UNumberFormat* For(const SpelloutLibrary& icu, const std::string& languageCode) {
    auto [at, made] = formats_.try_emplace(languageCode, nullptr);
    if (!made) return at->second;
    UErrorCode status = U_ZERO_ERROR;
    UNumberFormat* format = icu.NumberFormatOpen(UNUM_SPELLOUT, nullptr, 0, languageCode.c_str(), nullptr, &status);
    if (U_FAILURE(status) || !format) {
      if (format) icu.NumberFormatClose(format);
      Log::Warning("[NumberWords] no spell-out rules for '" + languageCode + "' (" + u_errorName(status) +
                   "); the digits are read");
      return nullptr;
    }
    return at->second = format;
  }
  std::mutex& lock() { return lock_; }

  static Formats& Shared() {
    static Formats* const formats = new Formats;
    return *formats;
  }

 private:
  std::mutex lock_;
  std::map<std::string, UNumberFormat*> formats_;
};

}  // namespace

std::string NumberWords::Spell(std::int64_t value, const std::string& languageCode) {
  return Spell(value, languageCode, SpelloutLibrary::Shared());
}

std::string NumberWords::Spell(std::int64_t value, const std::string& languageCode, const SpelloutLibrary* icu) {
  if (!icu) return std::to_string(value);
  Formats& formats = Formats::Shared();
  const std::lock_guard<std::mutex> held(formats.lock());
  UNumberFormat* format = formats.For(*icu, languageCode);
  if (!format) return std::to_string(value);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> words(64);
  int32_t length = icu->FormatInt64(format, value, words.data(), static_cast<int32_t>(words.size()), nullptr, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    words.resize(static_cast<std::size_t>(length) + 1);
    status = U_ZERO_ERROR;
    length = icu->FormatInt64(format, value, words.data(), static_cast<int32_t>(words.size()), nullptr, &status);
  }
  std::string out = U_FAILURE(status) ? std::string() : Utf8(words, length);
  if (out.empty()) {
    Log::Warning("[NumberWords] " + std::to_string(value) + " cannot be written out in '" + languageCode + "' (" +
                 u_errorName(status) + "); the digits are read");
    return std::to_string(value);
  }
  return out;
}

}  // namespace engine
