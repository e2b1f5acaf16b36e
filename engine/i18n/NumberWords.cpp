#include "engine/i18n/NumberWords.hpp"

#include <memory>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include "engine/base/Log.hpp"

namespace engine {

std::string NumberWords::Spell(std::int64_t value, const std::string& languageCode) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(languageCode.c_str());
  auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, locale, status);
  if (U_FAILURE(status)) {
    Log::Warning("[NumberWords] no spell-out rules for '" + languageCode + "' (" + u_errorName(status) +
                 "); the digits are read");
    return std::to_string(value);
  }
  icu::UnicodeString words;
  format->format(static_cast<int64_t>(value), words);
  std::string out;
  words.toUTF8String(out);
  return out;
}

}  // namespace engine
