/*
 * Keeps the value of each named parameter on the caller's side and turns changes into commands for
 * the mixer core. The constructor sends each group's starting level, and an open cut-off where the
 * group names one, so the core is told the same values that are stored here. Later changes take
 * the same route through SetFloat, while GetFloat answers from the stored value and never asks the
 * core.
 */
#include "engine/audio/AudioMixer.hpp"

#include <cmath>

#include "engine/audio/Biquad.hpp"
#include "engine/audio/MixerCore.hpp"
#include "engine/base/Log.hpp"

namespace engine {

std::vector<AudioMixer::GroupSpec> AudioMixer::DefaultLayout() {
  // The microphone is there to be measured, not heard: played aloud it
  // would feed back into itself.
  return {
      {"MASTER", -1, "masterLvl", 0.0f, "lowpass"},      {"SFX", 0, "sfxLvl", 0.0f, ""},
      {"SFXCONST", 0, "sfxconstLvl", 0.0f, ""},          {"MUSIC", 0, "musicLvl", 0.0f, ""},
      {"SWIMDOWN", 0, "swimdownLvl", 0.0f, "swim_down"}, {"MICROPHONE", 0, "microphoneLvl", kSilentDb, ""},
  };
}

AudioMixer::AudioMixer(MixerCore& core, std::vector<GroupSpec> layout) : core_(core), layout_(std::move(layout)) {
  for (int g = 0; g < static_cast<int>(layout_.size()); ++g) {
    const GroupSpec& spec = layout_[g];
    params_[spec.volumeParam] = {g, false, spec.volumeDb};
    Push(params_[spec.volumeParam]);
    if (!spec.cutoffParam.empty()) {
      params_[spec.cutoffParam] = {g, true, kOpenCutoffHz};
      Push(params_[spec.cutoffParam]);
    }
  }
}

float AudioMixer::DbToGain(float db) {
  if (!(db > kSilentDb)) return 0.0f;  // -80 dB and below (and NaN) is silence
  // Levels above 20 dB are capped, so the gain never exceeds 10; -20 dB gives 10^(-20/20) = 0.1.
  return std::pow(10.0f, std::fmin(db, 20.0f) / 20.0f);
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  if (!std::isfinite(value)) {
    Log::Warning("[AudioMixer] ignored a non-finite value for '" + name + "'");
    return false;
  }
  // Stored before sending, so GetFloat reports the new value and this returns true even when Push
  // could not queue the command.
  it->second.value = value;
  Push(it->second);
  return true;
}

std::optional<float> AudioMixer::GetFloat(const std::string& name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return std::nullopt;
  return it->second.value;
}

AudioMixerGroup AudioMixer::FindGroup(const std::string& name) const {
  for (int g = 0; g < static_cast<int>(layout_.size()); ++g)
    if (layout_[g].name == name) return {g};
  return {};
}

const std::string& AudioMixer::GroupName(AudioMixerGroup group) const {
  // An index of -1 (no group) or one past the end falls back to group 0, so the layout needs at
  // least one entry.
  const int g = group.index >= 0 && group.index < static_cast<int>(layout_.size()) ? group.index : 0;
  return layout_[g].name;
}

void AudioMixer::Push(const Param& param) {
  MixerCore::Command c;
  c.index = static_cast<std::int16_t>(param.group);
  if (param.cutoff) {
    c.kind = MixerCore::Command::Kind::SetGroupFilter;
    c.filter = Biquad::LowPass(param.value, core_.sampleRate());
  } else {
    c.kind = MixerCore::Command::Kind::SetGroupGain;
    c.gain = DbToGain(param.value);
  }
  if (!core_.Send(c)) Log::Warning("[AudioMixer] the audio device is not taking commands; a change was dropped");
}

}  // namespace engine
