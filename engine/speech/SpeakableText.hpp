#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text as the speech library may be handed it. espeak-ng switches voices by
// itself when it meets a script of another language, and some of those
// switches read freed memory inside the library; so only the scripts of the
// app's languages (Latin, Cyrillic), digits, spaces and common
// punctuation pass. Invalid UTF-8 is repaired, the text is composed (NFC),
// anything else becomes a space, runs of combining marks are cut short and
// the whole is capped at `maxCharacters`, at a word break where there is one.
class SpeakableText {
 public:
  static constexpr std::size_t kMaxCharacters = 500;
  static constexpr int kMaxMarksPerLetter = 2;

  static std::string From(std::string_view text, std::size_t maxCharacters = kMaxCharacters);
};

}  // namespace engine
