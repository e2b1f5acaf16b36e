/*
 * Turns mixer groups into parameter names and sets or fades those parameters on the engine's
 * mixer. Direct setters and fades share one map keyed by parameter name, so a new request can stop
 * the fade it replaces. Group handles are looked up in Awake and the saved volumes are applied in
 * Start, so GetMixerGroup has real groups to give only after Awake.
 */
#include "app/audio/AudioMixerController.hpp"

#include <algorithm>
#include <cctype>

#include "app/audio/AudioFade.hpp"
#include "app/core/Context.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {
namespace {

constexpr const char* kLowpass = "lowpass";
constexpr const char* kSwimDown = "swim_down";

// True only when a Context sits on the same object and reports itself redundant; without a Context
// the component works as usual.
bool OnRedundantContext(const engine::Component& self) {
  const Context* context = self.gameObject()->GetComponent<Context>();
  return context && context->Redundant();
}

}  // namespace

const char* AudioMixerController::Name(MasterMixerGroup group) {
  switch (group) {
    case MasterMixerGroup::NONE:
      return "NONE";
    case MasterMixerGroup::MASTER:
      return "MASTER";
    case MasterMixerGroup::SFX:
      return "SFX";
    case MasterMixerGroup::SFXCONST:
      return "SFXCONST";
    case MasterMixerGroup::MUSIC:
      return "MUSIC";
    case MasterMixerGroup::SWIMDOWN:
      return "SWIMDOWN";
  }
  return "NONE";
}

std::string AudioMixerController::VolumeParameter(MasterMixerGroup group) {
  std::string name = Name(group);
  // Taking the character as unsigned char keeps std::tolower defined for bytes that would be
  // negative as plain char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name + "Lvl";
}

engine::AudioMixer& AudioMixerController::mixer() const { return engine().Subsystem<engine::AudioSystem>().mixer(); }

void AudioMixerController::Awake() {
  // The scene's wiring: the engine mixer's groups by name.
  const engine::AudioMixer& m = mixer();
  _masterGroup = m.FindGroup("MASTER");
  _masterSFxGroup = m.FindGroup("SFX");
  _masterSFxConstGroup = m.FindGroup("SFXCONST");
  _masterMusicGroup = m.FindGroup("MUSIC");
  _swimDownGroup = m.FindGroup("SWIMDOWN");
}

void AudioMixerController::Start() {
  // The mixer belongs to the engine, not to this object, so a redundant copy starting later could
  // undo levels that were set or faded since.
  if (OnRedundantContext(*this)) return;
  engine::Preferences& prefs = engine().preferences();
  // With nothing saved a group starts at 0 dB. One preference, sfx_volume, serves all three effect
  // groups.
  SetMixerGroupVolume(MasterMixerGroup::MUSIC, prefs.GetFloat("music_volume", 0.0f));
  SetMixerGroupVolume(MasterMixerGroup::SFX, prefs.GetFloat("sfx_volume", 0.0f));
  SetMixerGroupVolume(MasterMixerGroup::SFXCONST, prefs.GetFloat("sfx_volume", 0.0f));
  SetMixerGroupVolume(MasterMixerGroup::SWIMDOWN, prefs.GetFloat("sfx_volume", 0.0f));
}

void AudioMixerController::SetMixerGroupVolume(MasterMixerGroup audioMixerGroup, float volume) {
  const std::string parameter = VolumeParameter(audioMixerGroup);
  // A set value wins over a fade still running towards another.
  if (auto it = fades_.find(parameter); it != fades_.end()) {
    StopRoutine(it->second);
    fades_.erase(it);
  }
  mixer().SetFloat(parameter, volume);
}

float AudioMixerController::Current(const std::string& parameter, float fallback) const {
  return mixer().GetFloat(parameter).value_or(fallback);
}

void AudioMixerController::Fade(const std::string& parameter, float to, float seconds) {
  if (!mixer().GetFloat(parameter)) return;  // not exposed: nothing to move
  if (auto it = fades_.find(parameter); it != fades_.end()) StopRoutine(it->second);
  // Starting from the present value lets a fade that replaces another go on from where that one
  // stopped, without a jump.
  const float from = Current(parameter, to);
  // Both callbacks hold their own copy of the name, because they run in later frames when the
  // caller's string may be gone.
  fades_[parameter] = StartRoutine(AudioFade(
      engine(), from, to, seconds, [this, parameter](float v) { mixer().SetFloat(parameter, v); },
      [this, parameter] { fades_.erase(parameter); }));
}

// The preferences stay untouched, which is what lets SetSlowUnMuteMixerGroup find the level to
// return to.
void AudioMixerController::SetSlowMuteMixerGroup(MasterMixerGroup audioMixerGroup, float time) {
  Fade(VolumeParameter(audioMixerGroup), kSilentDb, time);
}

// The target is the saved preference, not the level heard before the mute, so a volume that was
// set but not saved is not brought back. Groups without a preference return to 0 dB.
void AudioMixerController::SetSlowUnMuteMixerGroup(MasterMixerGroup audioMixerGroup, float time) {
  float level = 0.0f;
  switch (audioMixerGroup) {
    case MasterMixerGroup::SFX:
    case MasterMixerGroup::SFXCONST:
    case MasterMixerGroup::SWIMDOWN:
      level = engine().preferences().GetFloat("sfx_volume", 0.0f);
      break;
    case MasterMixerGroup::MUSIC:
      level = engine().preferences().GetFloat("music_volume", 0.0f);
      break;
    default:
      break;
  }
  Fade(VolumeParameter(audioMixerGroup), level, time);
}

void AudioMixerController::SetSlowLowpassCutoffFreq() { Fade(kLowpass, 300.0f, 3.0f); }
void AudioMixerController::UnetSlowLowpassCutoffFreq() { Fade(kLowpass, 22000.0f, 7.0f); }

// Takes effect at once; a running fade is stopped first, or its next step would overwrite the
// value. The percent is a fraction: 1 gives 1800, 0.5 gives 900, and 0.1 would give 180 but is
// held at the floor of 300. There is no upper limit.
void AudioMixerController::SetWaterSlowLowpassCutoffFreq(float percent) {
  if (auto it = fades_.find(kSwimDown); it != fades_.end()) {
    StopRoutine(it->second);
    fades_.erase(it);
  }
  mixer().SetFloat(kSwimDown, std::max(percent * 1800.0f, 300.0f));
}

void AudioMixerController::UnSetSlowLowpassCutoffFreq() { Fade(kSwimDown, 22000.0f, 7.0f); }

engine::AudioMixerGroup AudioMixerController::GetMixerGroup(MasterMixerGroup masterMixerGroup) const {
  switch (masterMixerGroup) {
    case MasterMixerGroup::SFX:
      return _masterSFxGroup;
    case MasterMixerGroup::SFXCONST:
      return _masterSFxConstGroup;
    case MasterMixerGroup::MUSIC:
      return _masterMusicGroup;
    case MasterMixerGroup::SWIMDOWN:
      return _swimDownGroup;
    // NONE ends up here as well, so a caller without a particular group still plays through the
    // master group.
    default:
      return _masterGroup;
  }
}

}  // namespace app
