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

class AudioVoice;
class Engine;

// Text to speech: a text is synthesised on a worker thread and, once ready,
// played through the mixer's master group. A newer text or StopSpeak drops an
// older one at once, whether it is still being made or already playing.
// Every text asked for is recorded for the state dump.
class Speech {
 public:
  explicit Speech(Engine& engine);
  Speech(Engine& engine, std::unique_ptr<SpeechSynthesizer> synthesizer);
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void Setting(const std::string& locale, float pitch, float rate);
  void StartSpeak(const std::string& text);
  void StopSpeak();

  bool isSpeaking() const;
  const std::vector<Utterance>& utterances() const { return utterances_; }
  const SpeechSynthesizer::Voice& voiceSettings() const { return settings_; }

  // Blocks until the worker has nothing left to make and hands over what it
  // made; for tests, which must not depend on thread timing.
  void WaitUntilSynthesized();

 private:
  struct Job {
    std::uint64_t id;
    std::string text;
    SpeechSynthesizer::Voice voice;
  };
  void WorkerLoop();
  void CollectFinished();

  Engine& engine_;
  std::unique_ptr<SpeechSynthesizer> synthesizer_;
  std::unique_ptr<AudioVoice> voice_;
  SpeechSynthesizer::Voice settings_;
  std::vector<Utterance> utterances_;
  std::uint64_t currentId_ = 0;  // main thread: the job whose sound is wanted

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool quit_ = false;
  std::optional<std::pair<std::uint64_t, std::vector<float>>> finished_;
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  FrameStep frameStep_;
};

}  // namespace engine
