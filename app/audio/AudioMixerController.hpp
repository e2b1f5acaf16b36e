#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/RoutineHandle.hpp"

namespace engine {
class AudioMixer;
}

namespace app {

// Drives the engine's mixer: group volumes in decibels, the saved volumes
// brought back at start, slow mutes and the two low-pass cut-offs.
class AudioMixerController : public engine::Component {
 public:
  enum class MasterMixerGroup : std::int32_t { NONE = 0, MASTER = 1, SFX = 2, SFXCONST = 3, MUSIC = 4, SWIMDOWN = 5 };

  static constexpr float kSilentDb = -80.0f;

  // "sfxLvl" for SFX: the name in lower case and "Lvl".
  static std::string VolumeParameter(MasterMixerGroup group);
  static const char* Name(MasterMixerGroup group);

  void SetMixerGroupVolume(MasterMixerGroup audioMixerGroup, float volume);
  void SetSlowMuteMixerGroup(MasterMixerGroup audioMixerGroup, float time);
  void SetSlowUnMuteMixerGroup(MasterMixerGroup audioMixerGroup, float time);
  void SetSlowLowpassCutoffFreq();
  void UnetSlowLowpassCutoffFreq();
  void SetWaterSlowLowpassCutoffFreq(float percent);
  void UnSetSlowLowpassCutoffFreq();
  engine::AudioMixerGroup GetMixerGroup(MasterMixerGroup masterMixerGroup) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::AudioMixer& mixer() const;
  // A newer fade of a parameter replaces the one still running.
  void Fade(const std::string& parameter, float to, float seconds);
  float Current(const std::string& parameter, float fallback) const;

  engine::AudioMixerGroup _masterGroup;
  engine::AudioMixerGroup _masterSFxConstGroup;
  engine::AudioMixerGroup _masterSFxGroup;
  engine::AudioMixerGroup _masterMusicGroup;
  engine::AudioMixerGroup _swimDownGroup;
  std::map<std::string, engine::RoutineHandle> fades_;
};

}  // namespace app
