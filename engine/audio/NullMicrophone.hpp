#pragma once
#include "engine/audio/Microphone.hpp"

namespace engine {

// A machine with no capture device: nothing to list, nothing to record.
class NullMicrophone : public Microphone {
 public:
  std::vector<std::string> Devices() const override { return {}; }
  std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int seconds, int frequency) override;
  void End(const std::string&) override {}
  bool IsRecording(const std::string&) const override { return false; }
  int GetPosition(const std::string&) const override { return 0; }
};

}  // namespace engine
