#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/audio/Biquad.hpp"
#include "engine/audio/CommandQueue.hpp"

namespace engine {

class AudioClip;
class AudioStream;

// The real-time half of the mixer: voices, group buses and their filters,
// rendered into interleaved stereo. Whoever renders (the device's callback, or
// the main thread in headless runs) owns every field below the queue; the
// main thread reaches it only through Send and reads it only through the
// atomics of VoiceStatus. Render never allocates, locks or waits.
class MixerCore {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kMaxGroups = 8;
  static constexpr int kHistoryFrames = 1024;  // per voice, for GetOutputData
  static constexpr int kBlockFrames = 512;     // larger renders are split

  struct Command {
    enum class Kind : std::uint8_t {
      Play,
      Stop,
      Pause,
      Resume,
      SetVolume,
      SetPitch,
      SetLoop,
      SetMute,
      SetPosition,
      SetGroup,
      SetGroupGain,
      SetGroupFilter
    };
    Kind kind = Kind::Stop;
    std::int16_t index = 0;  // voice or group
    std::uint32_t generation = 0;
    const AudioClip* clip = nullptr;  // kept alive by the main thread until processed
    AudioStream* stream = nullptr;    // played instead of a clip; kept alive the same way
    double position = 0;              // in clip frames
    float volume = 1, pitch = 1, gain = 1;
    bool loop = false, mute = false;
    std::int16_t group = 0;
    Biquad::Coefficients filter;
    std::uint64_t sequence = 0;
  };

  // What the main thread may read about a voice at any time.
  struct VoiceStatus {
    std::atomic<std::uint32_t> generation{0};       // the play the renderer runs
    std::atomic<std::uint32_t> endedGeneration{0};  // the last play that ended or was stopped
    std::atomic<double> position{0};                // in clip frames
    std::atomic<std::uint32_t> historyHead{0};      // frames written so far
    std::atomic<bool> monoHistory{false};           // channel 1 is channel 0
    std::array<std::array<std::atomic<float>, kHistoryFrames>, 2> history{};
  };

  // Group 0 is the output bus; every other group names a parent with a lower index.
  MixerCore(int sampleRate, const std::vector<int>& groupParents);
  MixerCore(const MixerCore&) = delete;
  MixerCore& operator=(const MixerCore&) = delete;

  int sampleRate() const { return sampleRate_; }
  int groupCount() const { return groupCount_; }

  // Main thread. False when the ring is full (the renderer has stalled).
  bool Send(Command command);
  // Every command sent up to this sequence has taken effect and no render
  // still uses what it replaced.
  std::uint64_t processedSequence() const { return processed_.load(std::memory_order_acquire); }
  std::uint64_t sentSequence() const { return sent_; }
  const VoiceStatus& status(int voice) const { return status_[voice]; }
  // After the latest render: no voice playing (paused ones count as playing)
  // and no filter still ringing, so rendering on would give silence until a
  // command changes that.
  bool silent() const { return silent_.load(std::memory_order_acquire); }

  // Renderer thread: fills `frames` stereo frames.
  void Render(float* stereo, int frames);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    AudioStream* stream = nullptr;
    std::uint32_t generation = 0;
    double position = 0;
    float volume = 1, appliedVolume = 1, pitch = 1;
    int group = 0;
    bool active = false, paused = false, loop = false, mute = false;
  };
  struct Group {
    int parent = 0;
    float gain = 1, appliedGain = 1;
    bool levelSet = false;
    Biquad filter;
  };

  void Apply(const Command& command);
  void RenderBlock(float* stereo, int frames);
  void RenderVoice(int index, Voice& voice, int frames);
  bool RenderMonoVoiceFast(int index, Voice& voice, int frames);
  void RenderStreamVoice(int index, Voice& voice, int frames);
  void EndVoice(int index, Voice& voice);

  int sampleRate_;
  int groupCount_;
  CommandQueue<Command, 4096> queue_;
  std::uint64_t sent_ = 0;  // main thread only
  std::atomic<std::uint64_t> processed_{0};
  std::atomic<bool> silent_{true};
  std::uint64_t drained_ = 0;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<VoiceStatus, kMaxVoices> status_{};
  std::array<Group, kMaxGroups> groups_{};
  // Scratch buses, sized once.
  std::vector<float> voiceBuffer_;
  std::vector<float> streamBuffer_;  // one block of a stream's mono samples
  std::vector<float> groupBuffers_;
  std::array<bool, kMaxGroups> busUsed_{};
};

}  // namespace engine
