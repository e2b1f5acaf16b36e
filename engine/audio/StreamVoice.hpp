#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioMixerGroup.hpp"

namespace engine {

class AudioStream;
class AudioSystem;

// The main thread's handle on one mixer voice that plays streams: each
// stream starts playing at once, whether or not anything has been written
// to it yet, and stays alive until the renderer no longer reads it.
class StreamVoice {
 public:
  explicit StreamVoice(AudioSystem& system);
  ~StreamVoice();
  StreamVoice(const StreamVoice&) = delete;
  StreamVoice& operator=(const StreamVoice&) = delete;

  // Stops what plays and starts `stream` from its beginning.
  void Play(std::shared_ptr<AudioStream> stream);
  void Stop();
  // Until the stream is stopped, or finished and played to its end.
  bool isPlaying() const;
  // Lets go of a stream that has played to its end, so its samples do not
  // wait for the next one to be freed.
  void ReleaseEnded();

  void SetOutputGroup(AudioMixerGroup group) { group_ = group; }
  bool valid() const { return slot_ >= 0; }

 private:
  void Retire();

  AudioSystem& system_;
  int slot_ = -1;
  std::shared_ptr<AudioStream> playing_;
  std::uint32_t generation_ = 0;
  AudioMixerGroup group_;
};

}  // namespace engine
