#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/audio/AudioOutput.hpp"
#include "engine/audio/NullAudioOutput.hpp"

namespace engine {

// The mixer rendered in SDL's audio callback. The main thread only queues
// commands; the callback drains them and renders, never waiting on it. When
// no device opens, the mixer is rendered and dropped on the main thread so
// sources still play, end and report their position.
//
// Suspended, the device is closed: SDL's audio thread goes on waking for
// every buffer even while the device is paused, which costs a silent app more
// than everything else it does at rest. Closing and opening again may take a
// while on some drivers, so a worker thread does both and the main thread
// never waits; commands sent meanwhile wait in the mixer's queue and take
// effect in the first render of the new device, so no sound loses its start.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { Close(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Open(MixerCore& core) override;
  void Pump(double seconds) override;
  void Close() override;
  void Suspend() override { Want(false); }
  void Resume() override { Want(true); }

  bool deviceOpen() const { return device_.load(std::memory_order_acquire) != 0; }
  // Whether the mixer is rendered on the main thread because no device would open.
  bool fallingBack() const { return failed_.load(std::memory_order_acquire); }
  // Blocks until the worker has opened or closed the device as last asked.
  void WaitUntilSettled();

 private:
  static void Callback(void* userdata, std::uint8_t* stream, int length);
  bool OpenDevice();
  void CloseDevice();
  void Want(bool open);
  void RunSwitcher();
  bool settled() const { return failed_ || wantOpen_ == deviceOpen(); }

  MixerCore* core_ = nullptr;
  std::atomic<std::uint32_t> device_{0};
  bool initialized_ = false;
  NullAudioOutput fallback_;  // when no device opens
  std::atomic<bool> failed_{false};

  // The worker that opens and closes the device; made on the first Suspend.
  std::mutex mutex_;
  std::condition_variable changed_;
  bool wantOpen_ = true;
  bool stopping_ = false;
  std::thread switcher_;
};

}  // namespace engine
