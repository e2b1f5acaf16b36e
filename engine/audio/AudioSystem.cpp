#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/Microphone.hpp"
#include "engine/audio/NullAudioOutput.hpp"
#include "engine/audio/NullMicrophone.hpp"
#include "engine/audio/Resampler.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/Resources.hpp"

namespace engine {
namespace {

std::vector<int> Parents(const std::vector<AudioMixer::GroupSpec>& layout) {
  std::vector<int> parents;
  for (const auto& spec : layout) parents.push_back(spec.parent);
  return parents;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : AudioSystem(engine, nullptr, nullptr) {}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output, std::unique_ptr<Microphone> microphone)
    : engine_(engine),
      core_(std::make_unique<MixerCore>(kSampleRate, Parents(AudioMixer::DefaultLayout()))),
      mixer_(*core_, AudioMixer::DefaultLayout()),
      output_(std::move(output)),
      microphone_(std::move(microphone)),
      slotsInUse_(MixerCore::kMaxVoices, false),
      generations_(MixerCore::kMaxVoices, 0) {
  if (!output_) output_ = std::make_unique<NullAudioOutput>();
  if (!microphone_) microphone_ = std::make_unique<NullMicrophone>();
  output_->Open(*core_);
  inputStep_ = engine_.AddFrameStep(FramePhase::Input, [this] { PumpInput(engine_.clock().unscaledDeltaTime()); });
  outputStep_ = engine_.AddFrameStep(FramePhase::Audio, [this] { PumpOutput(engine_.clock().unscaledDeltaTime()); });
}

AudioSystem::~AudioSystem() {
  closing_.store(true, std::memory_order_relaxed);
  for (std::future<void>& worker : workers_) worker.wait();
  engine_.RemoveFrameStep(inputStep_);
  engine_.RemoveFrameStep(outputStep_);
  // The device stops pulling before anything it reads goes away.
  microphone_.reset();
  output_->Close();
}

double AudioSystem::now() const { return engine_.clock().unscaledTime(); }

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& resourcePath, const std::string& name) {
  if (auto it = clipCache_.find(resourcePath); it != clipCache_.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  if (auto pending = decoding_.find(resourcePath); pending != decoding_.end()) {
    const Decoding done = pending->second.get();
    decoding_.erase(pending);
    if (!done.warning.empty()) Log::Warning(done.warning);
    clip = done.clip;
  } else if (auto bytes = engine_.resources().LoadBytes(resourcePath)) {
    std::string error;
    if (auto decoded = WavReader::Decode(*bytes, &error)) {
      clip = MakeClip(name, *decoded);
    } else {
      Log::Warning("[AudioSystem] cannot read the sound '" + resourcePath + "': " + error);
    }
  } else {
    Log::Warning("[AudioSystem] the sound '" + resourcePath + "' is missing");
  }
  // A failure is remembered too, so a broken file is reported once.
  clipCache_[resourcePath] = clip;
  return clip;
}

void AudioSystem::PrefetchClips(const std::vector<ClipRequest>& clips) {
  // The files are found here (resources are the main thread's, and a missing
  // one is said at once, as any resource read says it); reading, decoding and
  // resampling, which touch nothing shared, go to the worker, and whatever
  // fails there is said on the main thread when the clip is first played.
  struct Job {
    std::string resourcePath;
    std::string name;
    std::optional<std::filesystem::path> file;
    std::promise<Decoding> result;
  };
  auto jobs = std::make_shared<std::vector<Job>>();
  for (const ClipRequest& request : clips) {
    if (clipCache_.count(request.resourcePath) || decoding_.count(request.resourcePath)) continue;
    Job& job = jobs->emplace_back();
    job.resourcePath = request.resourcePath;
    job.name = request.name;
    job.file = engine_.resources().Find(request.resourcePath);
    if (!job.file) (void)engine_.resources().LoadBytes(request.resourcePath);  // logs that it is not found
    decoding_[request.resourcePath] = job.result.get_future().share();
  }
  if (jobs->empty()) return;
  workers_.push_back(std::async(std::launch::async, [this, jobs] {
    for (Job& job : *jobs) {
      Decoding done;
      if (closing_.load(std::memory_order_relaxed)) {
        job.result.set_value(std::move(done));  // read by no one now
        continue;
      }
      std::string readError;
      const std::optional<std::string> bytes = job.file ? Files::ReadAll(*job.file, &readError) : std::nullopt;
      if (!bytes) {
        done.warning = readError.empty()
                           ? "[AudioSystem] the sound '" + job.resourcePath + "' is missing"
                           : "[AudioSystem] cannot read the sound '" + job.resourcePath + "': " + readError;
      } else {
        std::string error;
        if (auto decoded = WavReader::Decode(*bytes, &error)) {
          done.clip = MakeClip(job.name, *decoded);
        } else {
          done.warning = "[AudioSystem] cannot read the sound '" + job.resourcePath + "': " + error;
        }
      }
      job.result.set_value(std::move(done));
    }
  }));
}

std::shared_ptr<const AudioClip> AudioSystem::MakeClip(const std::string& name, const DecodedAudio& audio) const {
  const std::vector<float> samples = Resampler::Convert(audio.samples, audio.channels, audio.frequency, kSampleRate);
  const std::size_t frames = audio.channels > 0 ? samples.size() / audio.channels : 0;
  auto clip = std::make_shared<AudioClip>(name, frames, audio.channels, kSampleRate);
  std::copy(samples.begin(), samples.begin() + frames * clip->channels(), clip->data());
  return clip;
}

std::size_t AudioSystem::RecordSound(SoundEvent event) {
  sounds_.push_back(std::move(event));
  return sounds_.size() - 1;
}

int AudioSystem::AcquireSlot() {
  for (int i = 0; i < MixerCore::kMaxVoices; ++i) {
    if (!slotsInUse_[i]) {
      slotsInUse_[i] = true;
      return i;
    }
  }
  Log::Warning("[AudioSystem] every mixer voice is taken; a source stays silent");
  return -1;
}

void AudioSystem::ReleaseSlot(int slot) {
  if (slot >= 0 && slot < MixerCore::kMaxVoices) slotsInUse_[slot] = false;
}

bool AudioSystem::Send(const MixerCore::Command& command) {
  // Only what can start a sound wakes the output, before the command, so the
  // sound starts from its first sample; the rest (a stop at shutdown, a level
  // for a silent voice) waits in the queue and takes effect first, in order.
  using Kind = MixerCore::Command::Kind;
  if (command.kind == Kind::Play || command.kind == Kind::Resume) ResumeOutput();
  if (core_->Send(command)) {
    queueFullLogged_ = false;
    return true;
  }
  if (!queueFullLogged_) Log::Warning("[AudioSystem] the audio device is not taking commands; changes are dropped");
  queueFullLogged_ = true;
  return false;
}

void AudioSystem::Retire(std::shared_ptr<const void> played) {
  if (played) retired_.push_back({std::move(played), core_->sentSequence()});
}

void AudioSystem::PumpInput(double seconds) { microphone_->Pump(seconds); }

void AudioSystem::ResumeOutput() {
  if (!outputSuspended_) return;
  outputSuspended_ = false;
  silentSeconds_ = 0;
  output_->Resume();
}

void AudioSystem::PumpOutput(double seconds) {
  // Commands that wait behind a suspended output wake it before they could
  // fill the queue.
  const std::uint64_t waiting = core_->sentSequence() - core_->processedSequence();
  if (waiting >= kCommandsBeforeResume) ResumeOutput();
  const bool pending = waiting != 0;
  output_->Pump(seconds);
  const std::uint64_t processed = core_->processedSequence();
  std::erase_if(retired_, [processed](const Retired& r) { return r.sequence <= processed; });
  if (outputSuspended_) return;
  if (!pending && core_->silent() && processed == core_->sentSequence()) {
    silentSeconds_ += std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  } else {
    silentSeconds_ = 0;
  }
  // Closing a device waits for its thread's buffer (some 30 ms with SDL):
  // done only in a frame where nothing moves, which has that time to spare.
  const bool still = !engine_.clock().busyMotion() && !engine_.clock().idleMotion();
  if (silentSeconds_ >= kSilenceBeforeSuspend && still) {
    outputSuspended_ = true;
    output_->Suspend();
  }
}

}  // namespace engine
