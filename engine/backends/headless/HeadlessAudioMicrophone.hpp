#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/LoopRecorder.hpp"
#include "engine/audio/Microphone.hpp"

namespace engine {

// A capture device without hardware, recording in step with the frame clock:
// a constant amplitude (a square wave of that height, silence at 0) or the
// samples of a WAV file, looped. Feed::None is a machine with no microphone.
class HeadlessAudioMicrophone : public Microphone {
 public:
  enum class Feed { Level, File, None };
  static constexpr const char* kDeviceName = "Headless microphone";

  explicit HeadlessAudioMicrophone(Feed feed = Feed::Level);
  // Reads the file now; an unreadable one is logged and leaves silence.
  static std::unique_ptr<HeadlessAudioMicrophone> FromFile(const std::string& wavPath);

  std::vector<std::string> Devices() const override;
  std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int seconds, int frequency) override;
  void End(const std::string& device) override;
  bool IsRecording(const std::string& device) const override;
  int GetPosition(const std::string& device) const override;
  void Pump(double seconds) override;
  bool FeedLevel(float amplitude) override;

 private:
  bool Matches(const std::string& device) const;

  Feed feed_;
  float level_ = 0;
  std::vector<float> file_;  // mono, at the file's rate
  int fileRate_ = 0;
  std::vector<float> fileAtRate_;  // resampled for the running recording
  std::size_t fileCursor_ = 0;
  std::unique_ptr<LoopRecorder> recorder_;
  int frequency_ = 0;
  double carry_ = 0;
  long long produced_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
