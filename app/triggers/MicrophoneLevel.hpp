#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class AudioSource;
}

namespace app {

// How loud the microphone is: records the first device into a looping clip,
// plays it through the audio source on this object (once its first samples
// have come) and measures what that source plays. A tool with a voice
// trigger puts one beside its audio source, opens it once it may listen and
// compares `Loudness()` with a threshold of its own.
class MicrophoneLevel : public engine::Component {
 public:
  static constexpr int kSamples = 256;
  static constexpr int kSeconds = 1;
  static constexpr int kFrequency = 44100;
  // A microphone that has given nothing by then is reported once.
  static constexpr double kSilenceReportAfter = 2;

  // Factor from the mean sample amplitude to the loudness.
  float sensitivity = 100;
  // Who listens, for the log lines.
  std::string listener = "MicrophoneLevel";

  // Starts recording and routes the source to `group`; once: a second start
  // would only drop what the recording holds. Without a device it says so once.
  void Open(engine::AudioMixerGroup group);
  // The source plays into `group` with the microphone closed.
  void StayClosed(engine::AudioMixerGroup group);
  bool isOpen() const { return _open; }
  // The mean amplitude of the latest kSamples the source played, × sensitivity;
  // 0 until it plays.
  float Loudness() const;

  // The mean absolute value of the latest kSamples of `samples` (fewer count as silence).
  static float AverageVolume(const std::vector<float>& samples);

 protected:
  // Starts the source before the triggers that read it in the same frame.
  int ExecutionOrder() const override { return -1; }
  void Awake() override;
  void Update() override;

 private:
  engine::AudioSource* Source();
  void PlayOnceSamplesArrive();
  void ReportMissing(const std::string& why);

  engine::Ref<engine::AudioSource> _audio;
  std::string _device;
  bool _open = false;
  bool _waitingForSamples = false;
  double _startedAt = 0;
  bool _silenceReported = false;
  bool _missingReported = false;
  mutable std::vector<float> _samples = std::vector<float>(kSamples);
};

}  // namespace app
