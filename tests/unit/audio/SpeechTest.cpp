#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/Speech.hpp"

namespace {

TEST(SpeechTest, YesAndDaSynthesiseAudibleSpeech) {
  struct Case {
    const char* locale;
    const char* text;
  };
  engine::EspeakSynthesizer synth;
  const std::atomic<bool> keepGoing{false};
  for (const Case& c : {Case{"en-EN", "Yes"}, Case{"ru-RU", "Да"}}) {
    const std::vector<float> samples = synth.Synthesize(c.text, {c.locale, 1, 1}, keepGoing);
    EXPECT_GT(samples.size(), 2205u) << c.text << ": at least a tenth of a second";
    EXPECT_GT(audio_test::Peak(samples), 0.05f) << c.text;
  }
}

TEST(SpeechTest, LanguageTagsPickAVoiceOfThatLanguage) {
  struct Case {
    const char* tag;
    const char* voice;
  };
  for (const Case& c : {Case{"en-EN", "en"}, Case{"ru-RU", "ru"}, Case{"de-DE", "de"}, Case{"pt-BR", "pt-br"},
                        Case{"xx-XX", "en"}, Case{"", "en"}})
    EXPECT_EQ(engine::EspeakSynthesizer::VoiceFor(c.tag), c.voice) << c.tag;
}

TEST(SpeechTest, SpeakingPlaysThroughTheMixerAndStopSilencesWithinOneBlock) {
  engine::Engine e;
  auto& audio = e.Subsystem<engine::AudioSystem>();
  auto& speech = e.Subsystem<engine::Speech>();
  speech.Setting("en-EN", 1, 1);
  speech.StartSpeak("Yes, definitely");
  speech.WaitUntilSynthesized();
  ASSERT_TRUE(speech.isSpeaking());
  EXPECT_GT(audio_test::Peak(audio_test::Render(audio, 8192)), 0.05f);

  speech.StopSpeak();
  EXPECT_FALSE(speech.isSpeaking());
  EXPECT_EQ(audio_test::Peak(audio_test::Render(audio, 512)), 0.0f);
}

TEST(SpeechTest, ANewerTextOrAStopDropsOneStillBeingMade) {
  engine::Engine e;
  auto& speech = e.Subsystem<engine::Speech>();
  speech.Setting("ru-RU", 1, 1);
  speech.StartSpeak("Да");
  speech.StopSpeak();
  speech.WaitUntilSynthesized();
  EXPECT_FALSE(speech.isSpeaking());

  speech.StartSpeak("Нет");
  speech.StartSpeak("Да");
  speech.WaitUntilSynthesized();
  EXPECT_TRUE(speech.isSpeaking());
  ASSERT_EQ(speech.utterances().size(), 3u);
  EXPECT_EQ(speech.utterances()[2].text, "Да");
  EXPECT_EQ(speech.utterances()[2].locale, "ru-RU");
}

}  // namespace
