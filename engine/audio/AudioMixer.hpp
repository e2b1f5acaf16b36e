#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"

namespace engine {

class MixerCore;

// The mixer as the app sees it: named groups, each with a volume parameter in
// decibels, and low-pass cut-offs, all exposed as float parameters by name.
// Setting a name the mixer does not expose changes nothing.
class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kOpenCutoffHz = 22000.0f;

  struct GroupSpec {
    std::string name;         // "SFX"
    int parent;               // index of the parent group; the first group has none
    std::string volumeParam;  // "sfxLvl"
    float volumeDb;           // the level before anyone sets it
    std::string cutoffParam;  // "" or a low-pass on this group ("swim_down")
  };

  // The app's layout: MASTER (with "lowpass") over SFX, SFXCONST, MUSIC,
  // SWIMDOWN (with "swim_down") and MICROPHONE (silent until set).
  static std::vector<GroupSpec> DefaultLayout();

  AudioMixer(MixerCore& core, std::vector<GroupSpec> layout);

  // False, and nothing changes, for a name the mixer does not expose.
  bool SetFloat(const std::string& name, float value);
  std::optional<float> GetFloat(const std::string& name) const;

  AudioMixerGroup FindGroup(const std::string& name) const;
  AudioMixerGroup master() const { return {0}; }
  const std::string& GroupName(AudioMixerGroup group) const;
  const std::vector<GroupSpec>& layout() const { return layout_; }

  static float DbToGain(float db);

 private:
  struct Param {
    int group;
    bool cutoff;
    float value;
  };
  void Push(const Param& param);

  MixerCore& core_;
  std::vector<GroupSpec> layout_;
  std::map<std::string, Param> params_;
};

}  // namespace engine
