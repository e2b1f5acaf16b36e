#include "engine/speech/Speech.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"

namespace engine {

Speech::Speech(Engine& engine) : Speech(engine, std::make_unique<EspeakSynthesizer>()) {}

Speech::Speech(Engine& engine, std::unique_ptr<SpeechSynthesizer> synthesizer)
    : engine_(engine), synthesizer_(std::move(synthesizer)) {
  AudioSystem& audio = engine_.Subsystem<AudioSystem>();  // made first, so it goes last
  voice_ = std::make_unique<AudioVoice>(audio);
  voice_->SetOutputGroup(audio.mixer().master());
  worker_ = std::thread([this] { WorkerLoop(); });
  // Within the audio phase after the mix, as the audio system was made
  // first: a finished utterance starts playing with the next frame's mix.
  frameStep_ = engine_.AddFrameStep(FramePhase::Audio, [this] { CollectFinished(); });
}

Speech::~Speech() {
  engine_.RemoveFrameStep(frameStep_);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    quit_ = true;
    cancel_ = true;
  }
  wake_.notify_all();
  worker_.join();
  voice_.reset();
}

void Speech::Setting(const std::string& locale, float pitch, float rate) {
  settings_.locale = locale;
  settings_.pitch = pitch;
  settings_.rate = rate;
}

void Speech::StartSpeak(const std::string& text) {
  utterances_.push_back({engine_.clock().unscaledTime(), text, settings_.locale});
  voice_->Stop();
  const std::uint64_t id = ++currentId_;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    cancel_ = true;  // whatever is being made now is no longer wanted
    pending_ = Job{id, text, settings_};
    finished_.reset();
  }
  wake_.notify_one();
}

void Speech::StopSpeak() {
  ++currentId_;
  voice_->Stop();
  std::lock_guard<std::mutex> guard(mutex_);
  cancel_ = true;
  pending_.reset();
  finished_.reset();
}

bool Speech::isSpeaking() const { return voice_->isPlaying(); }

void Speech::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
    if (quit_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    cancel_ = false;
    busy_ = true;
    lock.unlock();
    std::vector<float> samples = synthesizer_->Synthesize(job.text, job.voice, cancel_);
    lock.lock();
    busy_ = false;
    if (!cancel_ && !samples.empty()) finished_.emplace(job.id, std::move(samples));
    idle_.notify_all();
  }
}

void Speech::CollectFinished() {
  std::optional<std::pair<std::uint64_t, std::vector<float>>> done;
  {
    // Never waits for synthesis: the worker holds the lock only to hand over.
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !finished_) return;
    done = std::move(finished_);
    finished_.reset();
  }
  if (done->first != currentId_) return;
  DecodedAudio audio;
  audio.channels = 1;
  audio.frequency = synthesizer_->sampleRate();
  audio.samples = std::move(done->second);
  voice_->SetClip(engine_.Subsystem<AudioSystem>().MakeClip("Speech", audio));
  voice_->Play();
}

void Speech::WaitUntilSynthesized() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !pending_; });
  }
  CollectFinished();
}

}  // namespace engine
