#pragma once
#include <cstdint>
#include <string>

namespace engine {

class SpelloutLibrary;

// A whole number written out in words of a language ("-42", "ru" → "минус
// сорок два"), so a voice reads it as a number and never as digits and a
// dash. ICU's spell-out rules; where they fail, the plain digits.
class NumberWords {
 public:
  static std::string Spell(std::int64_t value, const std::string& languageCode);
  // The same through `icu`; without one (ICU's formatting half missing), the
  // digits.
  static std::string Spell(std::int64_t value, const std::string& languageCode, const SpelloutLibrary* icu);
};

}  // namespace engine
