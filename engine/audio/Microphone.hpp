#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// The platform's capture devices. Recording fills a live looping clip; the
// recording position is the frame the next sample goes to. Nothing here
// waits for a device: one that is missing, refused or mute simply never
// moves its position.
class Microphone {
 public:
  virtual ~Microphone() = default;
  virtual std::vector<std::string> Devices() const = 0;
  // A clip of `seconds` at `frequency` that the device records into, or none
  // (after a log line) when it cannot record.
  virtual std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int seconds, int frequency) = 0;
  virtual void End(const std::string& device) = 0;
  virtual bool IsRecording(const std::string& device) const = 0;
  virtual int GetPosition(const std::string& device) const = 0;
  // Main thread, once per frame.
  virtual void Pump(double /*seconds*/) {}
  // Headless feeds: a constant amplitude; false where a real device listens.
  virtual bool FeedLevel(float /*amplitude*/) { return false; }
};

}  // namespace engine
