#pragma once

namespace engine {

class MixerCore;

// Where the mixer's sound goes: a device that pulls it from its own thread,
// or a headless sink that renders it on the main thread, frame by frame.
//
// An output begins suspended: the first sound of a session may come long
// after start, or never, and a device opened early costs the start its
// opening and the end its closing for nothing.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Takes `core`, which outlives this output's Close, and starts nothing: a
  // device opens at the first Resume; an output that renders on the main
  // thread renders from the next Pump.
  virtual void Open(MixerCore& core) = 0;
  // Called once per frame on the main thread with the frame's length.
  virtual void Pump(double seconds) = 0;
  virtual void Close() = 0;
  // The mixer has gone silent: a device may stop pulling (and its thread stop
  // waking) until Resume, which comes before any command that could make a
  // sound, the session's first one included. Nothing is lost meanwhile: what
  // is sent waits for the next render. An output that costs nothing while
  // silent ignores both.
  virtual void Suspend() {}
  virtual void Resume() {}
};

}  // namespace engine
