#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/audio/MixerCore.hpp"

namespace engine {

class AudioClip;
class AudioSystem;

// The main thread's handle on one mixer voice: the settings of a playback
// source and its playing state. Settings take effect in the renderer's next
// block; the playing state and position read back what it last rendered,
// with the request still in flight answered from here.
class AudioVoice {
 public:
  explicit AudioVoice(AudioSystem& system);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float volume() const { return volume_; }
  void SetPitch(float pitch);  // playback speed, clamped to [0, 3]
  float pitch() const { return pitch_; }
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  void SetOutputGroup(AudioMixerGroup group);
  AudioMixerGroup outputGroup() const { return group_; }

  // Playback position in seconds of the clip.
  float time() const;
  void SetTime(float seconds);

  // The latest `count` output samples of `channel` (after the voice's volume,
  // before its group), oldest first; zeros where nothing played.
  void GetOutputData(std::vector<float>& samples, int channel) const;

  bool valid() const { return slot_ >= 0; }

 private:
  MixerCore::Command Make(MixerCore::Command::Kind kind) const;
  void Submit(const MixerCore::Command& command);
  void RetirePlayingClip();

  AudioSystem& system_;
  int slot_ = -1;
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<const AudioClip> playingClip_;
  std::uint32_t generation_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  AudioMixerGroup group_;
  // A position asked for and not yet taken up by the renderer.
  double pendingPosition_ = 0;
  double startPosition_ = 0;  // for the next Play
  std::uint64_t pendingSequence_ = 0;
};

}  // namespace engine
