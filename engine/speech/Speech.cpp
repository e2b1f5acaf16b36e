#include "engine/speech/Speech.hpp"

#include "engine/audio/AudioStream.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/StreamResampler.hpp"
#include "engine/audio/StreamVoice.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/EspeakSynthesizer.hpp"

namespace engine {

Speech::Speech(Engine& engine) : Speech(engine, std::make_unique<EspeakSynthesizer>()) {}

Speech::Speech(Engine& engine, std::unique_ptr<SpeechSynthesizer> synthesizer)
    : engine_(engine), synthesizer_(std::move(synthesizer)) {
  AudioSystem& audio = engine_.Subsystem<AudioSystem>();  // made first, so it goes last
  mixerRate_ = audio.sampleRate();
  voice_ = std::make_unique<StreamVoice>(audio);
  voice_->SetOutputGroup(audio.mixer().master());
  worker_ = std::thread([this] { WorkerLoop(); });
  // After the mix, as the audio system was made first.
  frameStep_ = engine_.AddFrameStep(FramePhase::Audio, [this] { voice_->ReleaseEnded(); });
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

void Speech::Prepare() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (pending_ || busy_) return;  // a text on its way readies it anyway
    prepare_ = settings_;
  }
  wake_.notify_one();
}

void Speech::StartSpeak(const std::string& text) {
  utterances_.push_back({engine_.clock().unscaledTime(), text, settings_.locale});
  auto stream = std::make_shared<AudioStream>("Speech");
  // Playing before anything is made: the mixer takes each piece the moment
  // it is written, and plays silence until the first one.
  voice_->Play(stream);
  stream_ = stream;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    cancel_ = true;  // whatever is being made now is no longer wanted
    pending_ = Job{text, settings_, std::move(stream)};
  }
  wake_.notify_one();
}

void Speech::StopSpeak() {
  voice_->Stop();
  stream_.reset();
  std::lock_guard<std::mutex> guard(mutex_);
  cancel_ = true;
  pending_.reset();
}

bool Speech::isSpeaking() const { return voice_->isPlaying(); }

void Speech::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || pending_.has_value() || prepare_.has_value(); });
    if (quit_) return;
    if (!pending_) {
      const SpeechSynthesizer::Voice voice = std::move(*prepare_);
      prepare_.reset();
      busy_ = true;
      lock.unlock();
      synthesizer_->Prepare(voice);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
      continue;
    }
    prepare_.reset();
    Job job = std::move(*pending_);
    pending_.reset();
    cancel_ = false;
    busy_ = true;
    lock.unlock();
    Make(job);
    job.stream.reset();  // a stopped text is freed here, not at the next one
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void Speech::Make(Job& job) {
  StreamResampler resampler(synthesizer_->sampleRate(), mixerRate_);
  AudioStream& stream = *job.stream;
  std::vector<float> converted;
  synthesizer_->Stream(job.text, job.voice, cancel_, [&](const float* samples, std::size_t count) {
    converted.clear();
    resampler.Push(samples, count, converted);
    stream.Write(converted.data(), converted.size());
  });
  if (!cancel_) {
    converted.clear();
    resampler.Finish(converted);
    stream.Write(converted.data(), converted.size());
  }
  // Also when cancelled: a stream that will get nothing more ends its voice.
  stream.Finish();
}

void Speech::WaitUntilSynthesized() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !pending_ && !prepare_; });
}

}  // namespace engine
