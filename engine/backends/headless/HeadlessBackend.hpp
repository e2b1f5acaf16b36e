#pragma once
#include "engine/backends/Backend.hpp"

namespace engine {

// No window, no devices, fixed 1/60 s frames that run as fast as they can:
// every run with the same inputs is the same run.
class HeadlessBackend : public Backend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  bool Open(Engine&) override { return true; }
  void PumpEvents(Engine&) override {}
  double NextFrameDelta(Engine&) override { return kFrameSeconds; }
  void Close() override {}
};

}  // namespace engine
