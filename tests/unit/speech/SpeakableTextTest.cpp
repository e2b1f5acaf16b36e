/*
 * Checks the filter that reduces text to what the voices can be given, first on its own and then
 * through the synthesizer, which receives raw text here and must come out silent when nothing
 * speakable remains.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/SpeakableText.hpp"

namespace {

using engine::SpeakableText;

TEST(SpeakableText, KeepsTheAppsScriptsAndTurnsEverythingElseIntoSpaces) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  // Characters outside the supported scripts become spaces, then runs of spaces shrink to one and
  // the ends are trimmed, so a text of foreign characters alone ends up empty. An invalid byte
  // likewise leaves a gap: "Ye s". The control character case passes its length because a plain
  // literal would end at the NUL.
  const Case cases[] = {
      {"Latin as it is", "Better not tell you now", "Better not tell you now"},
      {"Cyrillic as it is", "Весьма сомнительно", "Весьма сомнительно"},
      {"accents and punctuation", "«Oui» — “¿Qué?” ¡Sí! 100 $…", "«Oui» — “¿Qué?” ¡Sí! 100 $…"},
      {"composed", "e\xCC\x81t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"a Hangul jamo alone", "\xE1\x86\x86", ""},
      {"Tamil, an Arabic mark and a flag", "\xE0\xAF\xB5\xD8\x9C\xF0\x9F\x8F\xB3", ""},
      {"Greek letters", "\xCF\x9F\xCF\xB3 \xCE\xB1\xCE\xB2", ""},
      {"emoji between words", "Yes \xF0\x9F\x8E\x89 no", "Yes no"},
      {"white space of any kind", "\t Yes\n\n\r no  ", "Yes no"},
      {"invalid UTF-8 repaired", "Ye\xFFs", "Ye s"},
      {"a control character", std::string("Y\0es", 4), "Y es"},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeakableText::From(c.in), c.out) << c.what;
}

TEST(SpeakableText, CutsRunsOfMarksAndLongTextAtAWordBreak) {
  std::string stacked = "a";
  for (int i = 0; i < 3000; ++i) stacked += "\xCC\x88";  // combining diaeresis
  // NFC composes the first mark into ä; two more may stay.
  EXPECT_EQ(SpeakableText::From(stacked), "\xC3\xA4\xCC\x88\xCC\x88");
  EXPECT_EQ(SpeakableText::From("\xCC\x88\xCC\x88 x"), "x") << "marks with no letter before them go";

  std::string words;
  for (int i = 0; i < 200; ++i) words += "word ";
  // Four words with their spaces take 19 characters and a fifth would make 24, over the cap of 23,
  // so the cut falls after the fourth.
  const std::string capped = SpeakableText::From(words, 23);
  EXPECT_EQ(capped, "word word word word") << "cut at the last break that fits";
  EXPECT_LE(SpeakableText::From(words).size(), SpeakableText::kMaxCharacters);
  EXPECT_EQ(SpeakableText::From(std::string(600, 'x'), 10), "xxxxxxxxxx") << "a word longer than the cap is cut at it";
}

// Texts that made the speech library read freed memory reach it no more; the
// voices still speak what they can.
TEST(SpeakableText, TheSynthesizerSpeaksOnlyWhatItCan) {
  engine::EspeakSynthesizer synth;
  std::atomic<bool> cancel{false};
  struct Case {
    const char* locale;
    std::string text;
    bool audible;
  };
  // The first three texts filter down to nothing and must give no samples. In the German case the
  // jamo goes but "Ja" is left, so there is sound.
  const Case cases[] = {{"en-EN", "\xE1\x86\x86", false},
                        {"ru-RU", "\xE0\xAF\xB5\xD8\x9C\xF0\x9F\x8F\xB3", false},
                        {"ru-RU", "\x7F\xCF\x9F\xCF\xB3", false},
                        {"de-DE", "\xE1\x86\x86 Ja", true},
                        {"ru-RU", "Да", true}};
  for (const Case& c : cases) {
    const auto samples = synth.Synthesize(c.text, {c.locale, 1.0f, 1.0f}, cancel);
    EXPECT_EQ(!samples.empty(), c.audible) << c.locale << " " << c.text;
  }
}

}  // namespace
