// Answers, wheel rows and other text users type are spoken: any bytes. What
// reaches the speech library must be valid UTF-8 within the cap, and the
// library, run inside the app's process, must not misbehave on it under the
// sanitizers, in any of the app's voices.
#include <glib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/SpeakableText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kLocales[] = {"en-EN", "ru-RU", "de-DE", "es-ES", "fr-FR", "pt-BR"};
  const char* locale = kLocales[data[0] % 6];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string speakable = engine::SpeakableText::From(text);
  if (!g_utf8_validate(speakable.data(), static_cast<gssize>(speakable.size()), nullptr)) std::abort();
  if (g_utf8_strlen(speakable.data(), static_cast<gssize>(speakable.size())) >
      static_cast<glong>(engine::SpeakableText::kMaxCharacters))
    std::abort();

  static engine::EspeakSynthesizer synth;
  const std::atomic<bool> keepGoing{false};
  synth.Synthesize(std::string(text), {locale, 1, 1}, keepGoing);
  return 0;
}
