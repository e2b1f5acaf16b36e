#pragma once
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/MixerCore.hpp"
#include "engine/audio/SoundEvent.hpp"
#include "engine/core/FramePhase.hpp"

namespace engine {

class AudioClip;
class AudioOutput;
class Engine;
class Microphone;
struct DecodedAudio;

// The engine's audio: one mixer rendered by one output, the clips it has
// decoded, the microphone, and the record of every sound started. Per
// engine, through Engine::Subsystem<AudioSystem>(). The backend or the test
// harness installs it with its output and microphone; made on first use, or
// given none, it has no device: a null output and no microphone.
class AudioSystem {
 public:
  static constexpr int kSampleRate = 44100;
  // How long the mix stays silent before the output is suspended (in the
  // first frame after it in which nothing moves): a pause between two taps'
  // sounds keeps the device, a screen at rest lets it go.
  static constexpr double kSilenceBeforeSuspend = 1.0;
  // Commands that cannot make a sound wait while the output is suspended, up
  // to this many (a quarter of the mixer's queue).
  static constexpr std::uint64_t kCommandsBeforeResume = 1024;

  explicit AudioSystem(Engine& engine);
  AudioSystem(Engine& engine, std::unique_ptr<AudioOutput> output, std::unique_ptr<Microphone> microphone);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int sampleRate() const { return kSampleRate; }
  AudioMixer& mixer() { return mixer_; }
  MixerCore& core() { return *core_; }
  Microphone& microphone() { return *microphone_; }
  AudioOutput& output() { return *output_; }
  // Whether the output is suspended because nothing plays (or nothing has
  // played yet: the output begins suspended).
  bool outputSuspended() const { return outputSuspended_; }

  // A clip from a WAV resource, decoded and resampled once and then shared.
  // None, with a warning, when the file is missing or unreadable.
  std::shared_ptr<const AudioClip> LoadClip(const std::string& resourcePath, const std::string& name);
  // Starts decoding these clips on a worker, so start-up does not wait for
  // sounds nobody plays yet; LoadClip of one of them waits for its own only.
  struct ClipRequest {
    std::string resourcePath;
    std::string name;
  };
  void PrefetchClips(const std::vector<ClipRequest>& clips);
  std::shared_ptr<const AudioClip> MakeClip(const std::string& name, const DecodedAudio& audio) const;

  // Every sound a source started since this system was made.
  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  std::size_t RecordSound(SoundEvent event);
  SoundEvent* sound(std::size_t index) { return index < sounds_.size() ? &sounds_[index] : nullptr; }
  double now() const;

  // For AudioVoice.
  int AcquireSlot();
  void ReleaseSlot(int slot);
  std::uint32_t NextGeneration(int slot) { return ++generations_[slot]; }
  bool Send(const MixerCore::Command& command);
  // Keeps what a voice played (a clip, a stream) alive until the renderer
  // has passed every command sent so far.
  void Retire(std::shared_ptr<const void> played);

  // The frame's audio step: feeds the microphone, renders headless output and
  // frees what the renderer no longer uses. The engine's phases call these.
  void PumpInput(double seconds);
  void PumpOutput(double seconds);

 private:
  void ResumeOutput();

  Engine& engine_;
  std::unique_ptr<MixerCore> core_;
  AudioMixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<Microphone> microphone_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clipCache_;
  // A clip being decoded: its result, or why it could not be read.
  struct Decoding {
    std::shared_ptr<const AudioClip> clip;
    std::string warning;
  };
  std::map<std::string, std::shared_future<Decoding>> decoding_;
  std::vector<std::future<void>> workers_;
  // Set as the system goes: a worker ends after the clip it is on, and a
  // short run does not wait at exit for sounds it never played.
  std::atomic<bool> closing_{false};
  std::vector<SoundEvent> sounds_;
  std::vector<bool> slotsInUse_;
  std::vector<std::uint32_t> generations_;
  struct Retired {
    std::shared_ptr<const void> played;
    std::uint64_t sequence;
  };
  std::vector<Retired> retired_;
  bool queueFullLogged_ = false;
  double silentSeconds_ = 0;
  bool outputSuspended_ = true;  // until the first thing that can make a sound
  FrameStep inputStep_;
  FrameStep outputStep_;
};

}  // namespace engine
