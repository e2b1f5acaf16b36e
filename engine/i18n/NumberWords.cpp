#include "engine/i18n/NumberWords.hpp"

#include <unicode/ustring.h>

#include <memory>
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

}  // namespace

std::string NumberWords::Spell(std::int64_t value, const std::string& languageCode) {
  return Spell(value, languageCode, SpelloutLibrary::Shared());
}

std::string NumberWords::Spell(std::int64_t value, const std::string& languageCode, const SpelloutLibrary* icu) {
  if (!icu) return std::to_string(value);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UNumberFormat, decltype(icu->NumberFormatClose)> format(
      icu->NumberFormatOpen(UNUM_SPELLOUT, nullptr, 0, languageCode.c_str(), nullptr, &status), icu->NumberFormatClose);
  if (U_FAILURE(status) || !format) {
    Log::Warning("[NumberWords] no spell-out rules for '" + languageCode + "' (" + u_errorName(status) +
                 "); the digits are read");
    return std::to_string(value);
  }
  std::vector<UChar> words(64);
  int32_t length =
      icu->FormatInt64(format.get(), value, words.data(), static_cast<int32_t>(words.size()), nullptr, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    words.resize(static_cast<std::size_t>(length) + 1);
    status = U_ZERO_ERROR;
    length = icu->FormatInt64(format.get(), value, words.data(), static_cast<int32_t>(words.size()), nullptr, &status);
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
