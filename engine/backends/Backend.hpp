#pragma once

namespace engine {

class Engine;

// What a platform backend provides to the main loop: a place to show frames,
// the events of the system, and the pace of frames.
class Backend {
 public:
  virtual ~Backend() = default;
  // False (after logging why) when the backend cannot start.
  virtual bool Open(Engine& engine) = 0;
  // Feeds this frame's system events into the engine (input, quit requests).
  virtual void PumpEvents(Engine& engine) = 0;
  // Waits as long as the target frame rate asks and returns the length of the
  // frame about to run, in seconds.
  virtual double NextFrameDelta(Engine& engine) = 0;
  virtual void Close() = 0;
};

}  // namespace engine
