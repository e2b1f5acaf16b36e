#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class AudioClip;
class AudioSystem;
class AudioVoice;

// A playback source on a game object: a clip, a loop flag, a volume in [0, 1],
// a pitch, a play position and the mixer group it feeds. Every start is
// recorded for the state dump. It falls silent when its object goes inactive.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> clip() const;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;

  void SetLoop(bool loop);
  bool loop() const;
  void SetVolume(float volume);
  float volume() const;
  void SetPitch(float pitch);
  float pitch() const;
  void SetMute(bool mute);
  bool mute() const;
  void SetOutputAudioMixerGroup(AudioMixerGroup group);
  AudioMixerGroup outputAudioMixerGroup() const;
  // 0 plain stereo; kept for callers, the mixer has no 3D placement.
  void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
  float spatialBlend() const { return spatialBlend_; }

  float time() const;
  void SetTime(float seconds);

  void GetOutputData(std::vector<float>& samples, int channel) const;

 protected:
  void OnDisable() override;

 private:
  AudioVoice& voice() const;

  mutable std::unique_ptr<AudioVoice> voice_;
  float spatialBlend_ = 0;
  // The dump entry of the latest start, so a position set in the same frame
  // shows as its start position.
  std::size_t lastSound_ = 0;
  double lastSoundTime_ = -1;
};

}  // namespace engine
