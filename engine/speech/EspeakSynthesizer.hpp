#pragma once
#include <string>

#include "engine/speech/SpeechSynthesizer.hpp"

namespace engine {

// libespeak-ng in its synchronous mode: samples come back through a callback,
// a short buffer at a time, and nothing opens a sound device. The library is
// one per process, so every synthesis takes a process-wide lock. Text is
// always plain text.
class EspeakSynthesizer : public SpeechSynthesizer {
 public:
  static constexpr int kSampleRate = 22050;
  int sampleRate() const override { return kSampleRate; }
  void Prepare(const Voice& voice) override;
  void Stream(const std::string& text, const Voice& voice, const std::atomic<bool>& cancel,
              const SampleSink& sink) override;

  // The espeak voice name for a tag such as "en-EN", "ru-RU" or "pt-BR":
  // the tag itself when espeak knows it, else its language, else English.
  static std::string VoiceFor(const std::string& locale);
};

}  // namespace engine
