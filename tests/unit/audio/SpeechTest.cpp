/*
 * Checks speech from synthesis to the mixer: first the espeak voices and the plain start and stop,
 * then speech that plays while it is still being made. A worker runs the synthesiser, whose pieces
 * go into an AudioStream that the mixer reads. To hold that race still, the tests wrap a
 * synthesiser in a gate: they allow a number of pieces, wait until these are handed on, and render
 * blocks by hand. A stream's weak pointer shows when its samples have been freed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioStream.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Resampler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"
#include "engine/speech/Speech.hpp"

namespace {

using engine::SpeechSynthesizer;

// Hands on the pieces of another synthesiser only as far as the test lets
// it, so a test can look at what the mixer has while the rest is not made.
class GatedSynthesizer : public SpeechSynthesizer {
 public:
  // Shared between the test and the synthesiser, so a test can still read it after the engine and
  // its synthesiser are gone. Both counts run over all texts and are never reset; the mutex guards
  // every field.
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int allowed = 0;
    int handed = 0;
    std::vector<float> handedSamples;  // every sample handed on, in order
    int returned = 0;  // calls of Stream that have returned
    bool cancelSeen = false;

    void Allow(int pieces) {
      // Permits add up: after Allow(1) and Allow(100), 101 pieces may pass in all, whichever text
      // they belong to.
      std::lock_guard<std::mutex> guard(mutex);
      allowed += pieces;
      changed.notify_all();
    }
    void WaitHanded(int pieces) {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return handed >= pieces; });
    }
  };

  GatedSynthesizer(std::unique_ptr<SpeechSynthesizer> inner, std::shared_ptr<Gate> gate)
      : inner_(std::move(inner)), gate_(std::move(gate)) {}
  int sampleRate() const override { return inner_->sampleRate(); }
  // Passed on without the gate, so only the making of samples can be held up, not the readying of
  // a voice.
  void Prepare(const Voice& voice) override { inner_->Prepare(voice); }
  void Stream(const std::string& text, const Voice& voice, const std::atomic<bool>& cancel,
              const SampleSink& sink) override {
    inner_->Stream(text, voice, cancel, [&](const float* samples, std::size_t count) {
      // Runs on the thread that synthesises and blocks it until the test allows one more piece or
      // the text is cancelled.
      std::unique_lock<std::mutex> lock(gate_->mutex);
      // The cancel flag rings no bell; look at it now and then.
      while (gate_->handed >= gate_->allowed && !cancel)
        gate_->changed.wait_for(lock, std::chrono::milliseconds(1));
      // A piece held back when the cancel comes is dropped: it is neither counted nor passed on,
      // so the handed count tells exactly what got through.
      if (cancel) return;
      ++gate_->handed;
      gate_->handedSamples.insert(gate_->handedSamples.end(), samples, samples + count);
      // The sink is called without the lock, so the test can use the gate in the meantime.
      lock.unlock();
      sink(samples, count);
      gate_->changed.notify_all();
    });
    std::lock_guard<std::mutex> guard(gate_->mutex);
    // Once set it stays set, so a later text that runs to its end does not hide that an earlier
    // one was cancelled.
    gate_->cancelSeen = gate_->cancelSeen || cancel;
    ++gate_->returned;
    gate_->changed.notify_all();
  }

 private:
  std::unique_ptr<SpeechSynthesizer> inner_;
  std::shared_ptr<Gate> gate_;
};

// Three pieces of 1000 samples per text, a level of its own for each text
// ("a" 0.25, "b" -0.5, anything else 0.125), so the output tells whose it is.
class LevelSynthesizer : public SpeechSynthesizer {
 public:
  static constexpr int kPieces = 3;
  static constexpr std::size_t kPiece = 1000;
  // A constant level survives resampling unchanged, which lets the tests compare whole runs of
  // samples exactly.
  static float LevelOf(const std::string& text) { return text == "a" ? 0.25f : text == "b" ? -0.5f : 0.125f; }

  // Half the mixer's rate, so the 3000 samples of a text become 6000 when played.
  int sampleRate() const override { return 22050; }
  void Stream(const std::string& text, const Voice&, const std::atomic<bool>& cancel, const SampleSink& sink) override {
    const std::vector<float> piece(kPiece, LevelOf(text));
    // The flag is looked at before each piece, so a cancelled text ends at the next piece at the
    // latest.
    for (int i = 0; i < kPieces && !cancel; ++i) sink(piece.data(), piece.size());
  }
};

// A level synthesiser that notes each voice it is readied for.
class PreparedSynthesizer : public LevelSynthesizer {
 public:
  explicit PreparedSynthesizer(std::shared_ptr<std::vector<std::string>> prepared) : prepared_(std::move(prepared)) {}
  // Called on the worker and not locked, so a test has to wait for the worker before it reads the
  // list.
  void Prepare(const Voice& voice) override { prepared_->push_back(voice.locale); }

 private:
  std::shared_ptr<std::vector<std::string>> prepared_;  // read once the worker is idle
};

// An engine whose speech goes through a gated synthesiser.
struct GatedSpeech {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // synthesiser made for speech is given this gate.
  std::shared_ptr<GatedSynthesizer::Gate> gate = std::make_shared<GatedSynthesizer::Gate>();
  engine::Engine e;
  engine::AudioSystem& audio = e.Subsystem<engine::AudioSystem>();
  engine::Speech& speech;

  explicit GatedSpeech(std::unique_ptr<SpeechSynthesizer> inner)
      : speech(e.InstallSubsystem(std::make_unique<engine::Speech>(
            e, std::make_unique<GatedSynthesizer>(std::move(inner), gate)))) {}

  // The left channel of the next `frames` frames the mixer plays.
  std::vector<float> Play(int frames) {
    const std::vector<float> stereo = audio_test::Render(audio, frames);
    std::vector<float> left(stereo.size() / 2);
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
  }
  // Lets the audio system free what the renderer has let go of.
  void Collect() { audio.PumpOutput(0); }
};

TEST(SpeechTest, YesAndDaSynthesiseAudibleSpeech) {
  struct Case {
    const char* locale;
    const char* text;
  };
  engine::EspeakSynthesizer synth;
  // This is the cancel flag, so false means that the synthesis may run to its end.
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
  // The region is dropped from "en-EN" and kept for "pt-BR", which has a voice of its own. An
  // unknown language or an empty tag falls back to English.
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
  // Synthesis runs on another thread, so without this wait the block below could be rendered
  // before there is anything to hear.
  speech.WaitUntilSynthesized();
  ASSERT_TRUE(speech.isSpeaking());
  EXPECT_GT(audio_test::Peak(audio_test::Render(audio, 8192)), 0.05f);

  speech.StopSpeak();
  EXPECT_FALSE(speech.isSpeaking());
  // The very next 512 samples, under 12 ms, must be exactly zero, so the stop may not fade out.
  EXPECT_EQ(audio_test::Peak(audio_test::Render(audio, 512)), 0.0f);
}

TEST(SpeechTest, ANewerTextOrAStopDropsOneStillBeingMade) {
  engine::Engine e;
  auto& speech = e.Subsystem<engine::Speech>();
  speech.Setting("ru-RU", 1, 1);
  speech.StartSpeak("Да");
  speech.StopSpeak();
  // Waits for the worker to be done with the dropped text, which must not begin to speak after the
  // stop.
  speech.WaitUntilSynthesized();
  EXPECT_FALSE(speech.isSpeaking());

  speech.StartSpeak("Нет");
  speech.StartSpeak("Да");
  speech.WaitUntilSynthesized();
  EXPECT_TRUE(speech.isSpeaking());
  // Every text asked for is listed, the two dropped ones too, so the last "Да" is at index 2.
  ASSERT_EQ(speech.utterances().size(), 3u);
  EXPECT_EQ(speech.utterances()[2].text, "Да");
  EXPECT_EQ(speech.utterances()[2].locale, "ru-RU");
}

}  // namespace

namespace {

using engine::AudioStream;

TEST(StreamingSpeechTest, ALongAnswerPlaysWhileItIsStillBeingMadeAndPlaysAllOfItInOrder) {
  const std::string text = "The answer is yes, without a doubt, and you may rely on it today.";
  const SpeechSynthesizer::Voice voice{"en-EN", 1, 1};
  GatedSpeech s(std::make_unique<engine::EspeakSynthesizer>());
  s.speech.Setting(voice.locale, voice.pitch, voice.rate);
  s.speech.StartSpeak(text);
  // Until this call the worker stands at the gate. One piece is let through and the rest of the
  // answer is held back.
  s.gate->Allow(1);
  s.gate->WaitHanded(1);
  // Holding the stream keeps it alive for the checks below, even after the speech has finished
  // with it.
  const std::shared_ptr<const AudioStream> stream = s.speech.stream().lock();
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->finished());
  EXPECT_TRUE(s.speech.isSpeaking());
  const std::vector<float> early = s.Play(8192);
  // Tells how many samples the mixer really took from the stream. Everything in the block beyond
  // that is silence it filled in.
  const std::size_t earlyCount = stream->read();
  ASSERT_GT(earlyCount, 0u);
  ASSERT_LT(earlyCount, 8192u) << "the first piece is far shorter than the block";
  EXPECT_GT(audio_test::Peak(early), 0.0f) << "sound before the synthesis has ended";
  EXPECT_EQ(audio_test::Peak(early, earlyCount), 0.0f) << "silence where the stream ran dry";
  EXPECT_TRUE(s.speech.isSpeaking()) << "running dry does not end the utterance";

  // Far more permits than there are pieces, so the gate no longer holds anything back.
  s.gate->Allow(1 << 20);
  s.speech.WaitUntilSynthesized();
  EXPECT_TRUE(stream->finished());
  // espeak varies its output a little from one run to the next, so the
  // reference is what it made this time, converted whole.
  const std::vector<float> whole = engine::Resampler::Convert(
      s.gate->handedSamples, 1, engine::EspeakSynthesizer::kSampleRate, engine::AudioSystem::kSampleRate);
  ASSERT_GT(s.gate->handed, 20) << "long enough to come in many pieces";
  // The silence after the first piece is cut away. Otherwise it would sit in the middle of the
  // played samples and they could not match the reference.
  std::vector<float> played(early.begin(), early.begin() + static_cast<std::ptrdiff_t>(earlyCount));
  while (s.speech.isSpeaking()) {
    const std::vector<float> more = s.Play(4096);
    played.insert(played.end(), more.begin(), more.end());
  }
  ASSERT_GE(played.size(), whole.size());
  EXPECT_EQ(audio_test::Peak(played, whole.size()), 0.0f) << "nothing after the end";
  played.resize(whole.size());
  // Exact equality also proves that converting the rate piece by piece leaves no seam: the result
  // is the same as converting all the samples in one go.
  EXPECT_EQ(played, whole);
}

TEST(StreamingSpeechTest, AStopMidwayEndsTheSynthesisSilencesTheVoiceAndFreesTheStream) {
  GatedSpeech s(std::make_unique<LevelSynthesizer>());
  s.speech.StartSpeak("a");
  s.gate->Allow(1);
  s.gate->WaitHanded(1);
  const std::weak_ptr<const AudioStream> stream = s.speech.stream();
  EXPECT_EQ(audio_test::Peak(s.Play(512)), 0.25f);

  s.speech.StopSpeak();
  EXPECT_FALSE(s.speech.isSpeaking());
  // The worker was standing at the gate with the second piece, and the stop has to release it from
  // there.
  s.speech.WaitUntilSynthesized();
  // This block does two jobs: it shows the silence, and it lets the renderer act on the stop and
  // let go of the stream, which Collect can then free.
  EXPECT_EQ(audio_test::Peak(s.Play(512)), 0.0f);
  s.Collect();
  EXPECT_TRUE(stream.expired());
  std::lock_guard<std::mutex> guard(s.gate->mutex);
  EXPECT_EQ(s.gate->handed, 1) << "nothing more is made once stopped";
  EXPECT_TRUE(s.gate->cancelSeen);
  EXPECT_EQ(s.gate->returned, 1);
}

TEST(StreamingSpeechTest, ANewTextReplacesOneStillBeingMadeAndPlaysFromItsStart) {
  GatedSpeech s(std::make_unique<LevelSynthesizer>());
  s.speech.StartSpeak("a");
  s.gate->Allow(1);
  s.gate->WaitHanded(1);
  const std::weak_ptr<const AudioStream> first = s.speech.stream();
  EXPECT_EQ(audio_test::Peak(s.Play(256)), 0.25f);

  s.speech.StartSpeak("b");
  // The gate opens only after the new text is asked for. Opened earlier, "a" could run to its end
  // and never see a cancel.
  s.gate->Allow(100);
  s.speech.WaitUntilSynthesized();
  // All of "b", resampled to twice as many samples, and none of "a" after the switch.
  const std::size_t made = 2 * LevelSynthesizer::kPieces * LevelSynthesizer::kPiece;
  // 8192 samples are more than the 6000 that "b" makes, so the same block shows both the whole
  // text and the silence after it.
  const std::vector<float> played = s.Play(8192);
  EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(made)),
            std::vector<float>(made, LevelSynthesizer::LevelOf("b")));
  EXPECT_EQ(audio_test::Peak(played, made), 0.0f);
  EXPECT_FALSE(s.speech.isSpeaking());
  s.Collect();
  EXPECT_TRUE(first.expired());
  // Played to its end, the text's samples are given back within a frame or two.
  const std::weak_ptr<const AudioStream> second = s.speech.stream();
  EXPECT_FALSE(second.expired());
  s.e.RunFrame(1.0 / 60);
  s.e.RunFrame(1.0 / 60);
  EXPECT_TRUE(second.expired());
  ASSERT_EQ(s.speech.utterances().size(), 2u);
  EXPECT_EQ(s.speech.utterances()[1].text, "b");
  std::lock_guard<std::mutex> guard(s.gate->mutex);
  EXPECT_TRUE(s.gate->cancelSeen) << "the first text was given up, not made to its end";
  EXPECT_EQ(s.gate->returned, 2);
}

// Readying happens on the worker for the voice set at the time, speaks
// nothing, and never holds up or drops a text asked for right after it.
TEST(StreamingSpeechTest, PreparingReadiesTheSetVoiceSpeaksNothingAndATextRightAfterPlaysWhole) {
  auto prepared = std::make_shared<std::vector<std::string>>();
  GatedSpeech s(std::make_unique<PreparedSynthesizer>(prepared));
  // The gate is open from the start, because this test is about the readying and not about holding
  // pieces back.
  s.gate->Allow(100);
  s.speech.Setting("ru-RU", 1, 1);
  s.speech.Prepare();
  s.speech.WaitUntilSynthesized();
  EXPECT_EQ(*prepared, std::vector<std::string>{"ru-RU"});
  EXPECT_TRUE(s.speech.utterances().empty());
  EXPECT_EQ(audio_test::Peak(s.Play(1024)), 0.0f) << "nothing is said";

  // This time nothing waits between the two calls, so the text arrives while the readying may
  // still be queued or running.
  s.speech.Prepare();
  s.speech.StartSpeak("a");
  s.speech.WaitUntilSynthesized();
  const std::size_t made = 2 * LevelSynthesizer::kPieces * LevelSynthesizer::kPiece;
  const std::vector<float> played = s.Play(8192);
  EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(made)),
            std::vector<float>(made, LevelSynthesizer::LevelOf("a")));
  // The second readying may or may not have taken place, as the text came right behind it. One
  // entry or two are both right.
  EXPECT_LE(prepared->size(), 2u);
}

TEST(StreamingSpeechTest, EndingTheEngineMidUtteranceEndsTheWorkerAndFreesTheStream) {
  // Both outlive the block below, so they can be looked at once the engine is gone.
  std::shared_ptr<GatedSynthesizer::Gate> gate;
  std::weak_ptr<const AudioStream> stream;
  {
    GatedSpeech s(std::make_unique<LevelSynthesizer>());
    gate = s.gate;
    s.speech.StartSpeak("a");
    gate->Allow(1);
    gate->WaitHanded(1);
    stream = s.speech.stream();
    s.Play(512);
  }  // the worker is waiting for the gate here
  EXPECT_TRUE(stream.expired());
  std::lock_guard<std::mutex> guard(gate->mutex);
  // The call of Stream returned, which shows that the worker was released from the gate and ended
  // properly when the engine was torn down.
  EXPECT_EQ(gate->returned, 1);
  EXPECT_TRUE(gate->cancelSeen);
}

}  // namespace
