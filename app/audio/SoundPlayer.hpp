#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioMixerController.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace app {

// One-shot sound effects by clip name on a fixed pool of 15 sources, kept in
// most-recently-started-first order. Lives on the context's object. Does
// nothing on a redundant copy of that object.
class SoundPlayer : public engine::Component {
 public:
  static constexpr const char* PrefName = "SoundPlayer_enabled";
  static constexpr int kPoolSize = 15;

  // The clips the app plays; the library loads "sounds/<name>.wav".
  static std::vector<std::string> AppClipNames();

  SoundPlayer();
  explicit SoundPlayer(std::vector<std::string> clipNames);

  // The source now playing `soundName` once, or none when sounds are off or
  // playing failed. Valid for the caller's own call; keep a Ref to hold it.
  engine::AudioSource* PlaySound(const std::string& soundName, AudioMixerController::MasterMixerGroup masterMixerGroup,
                                 float volume);
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _enabled; }
  void StopPlayingSounds();

  // The pool in its current order, for tests and the dump.
  std::vector<engine::AudioSource*> sources() const;

 protected:
  void Awake() override;

 private:
  engine::AudioSource* GetSource();
  void OnSourceUsed(engine::AudioSource* source);
  std::shared_ptr<const engine::AudioClip> FindClip(const std::string& name);

  std::vector<std::string> clipNames_;
  bool _enabled = true;
  std::vector<engine::Ref<engine::AudioSource>> _sources;
};

}  // namespace app
