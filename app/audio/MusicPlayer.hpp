#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/RoutineHandle.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace app {

class AudioMixerController;

// Looping background tracks on two channels, music and ambience, each on its
// own source in the music group. Remembers the track each channel should
// play, also while music is switched off. Lives on the context's object.
// Does nothing on a redundant copy of that object.
class MusicPlayer : public engine::Component {
 public:
  static constexpr const char* PrefName = "MusicPlayer_enabled";

  enum class Channel { Music = 0, Ambient = 1 };
  struct ChannelData {
    std::string MusicName;
    float Volume = 1;
  };

  MusicPlayer() = default;
  // The track library, found by clip name.
  explicit MusicPlayer(std::vector<std::shared_ptr<const engine::AudioClip>> audioClips)
      : _audioClips(std::move(audioClips)) {}

  void PlayMusic(const std::string& musicName, Channel channel, float volume, bool withStop);
  void StopChannel(Channel channel);
  void StopMusic();
  void MusicChangeSpeed(float speed, float duration);
  float GetTrackTime(Channel channel) const;
  void SetTrackTime(Channel channel, float time);
  void SetEnabled(bool musicEnabled);
  bool IsEnabled() const { return _enabled; }

  static const char* ChannelName(Channel channel);
  engine::AudioSource* source(Channel channel) const;
  std::optional<ChannelData> remembered(Channel channel) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlayMusic(Channel channel, const ChannelData& channelData, bool withStop);
  void SmoothStop(engine::AudioSource* audioSource, Channel channel);
  void CancelFade(Channel channel);

  engine::Ref<AudioMixerController> _audioMixerController;
  std::map<Channel, ChannelData> _chanelDatas;
  std::map<Channel, engine::Ref<engine::AudioSource>> _sources;
  std::vector<std::shared_ptr<const engine::AudioClip>> _audioClips;
  bool _enabled = true;
  bool redundant_ = false;
  std::map<Channel, engine::RoutineHandle> fades_;
  std::vector<engine::RoutineHandle> speedFades_;
};

}  // namespace app
