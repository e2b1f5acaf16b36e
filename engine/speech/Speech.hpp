#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FramePhase.hpp"
#include "engine/speech/SpeechSynthesizer.hpp"
#include "engine/speech/Utterance.hpp"

namespace engine {

class AudioStream;
class Engine;
class StreamVoice;

// Text to speech: a text is synthesised on a worker thread straight into a
// stream that the mixer's master group is already playing, so speech starts
// with the synthesiser's first piece while the rest is still being made. A
// newer text or StopSpeak drops an older one at once, whether it is still
// being made or already playing. Every text asked for is recorded for the
// state dump.
class Speech {
 public:
  explicit Speech(Engine& engine);
  Speech(Engine& engine, std::unique_ptr<SpeechSynthesizer> synthesizer);
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void Setting(const std::string& locale, float pitch, float rate);
  // Readies the synthesiser for the current setting on the worker, without
  // waiting: called a moment before a text is likely (an answer on its way),
  // so that a run's first text starts as soon as later ones do.
  void Prepare();
  void StartSpeak(const std::string& text);
  void StopSpeak();

  // From StartSpeak until the text has been played to its end, or stopped.
  bool isSpeaking() const;
  const std::vector<Utterance>& utterances() const { return utterances_; }
  const SpeechSynthesizer::Voice& voiceSettings() const { return settings_; }
  // The latest text's samples, at the mixer's rate, as far as they are made;
  // none once nothing holds them any more.
  std::weak_ptr<const AudioStream> stream() const { return stream_; }

  // Blocks until the worker has nothing left to make; for tests, which must
  // not depend on thread timing.
  void WaitUntilSynthesized();

 private:
  struct Job {
    std::string text;
    SpeechSynthesizer::Voice voice;
    std::shared_ptr<AudioStream> stream;
  };
  void WorkerLoop();
  void Make(Job& job);

  Engine& engine_;
  std::unique_ptr<SpeechSynthesizer> synthesizer_;
  std::unique_ptr<StreamVoice> voice_;
  int mixerRate_ = 0;
  SpeechSynthesizer::Voice settings_;
  std::vector<Utterance> utterances_;
  std::weak_ptr<const AudioStream> stream_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> pending_;
  std::optional<SpeechSynthesizer::Voice> prepare_;
  bool busy_ = false;
  bool quit_ = false;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  FrameStep frameStep_;
};

}  // namespace engine
