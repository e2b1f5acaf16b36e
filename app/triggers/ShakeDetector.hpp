#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Watches the phone's acceleration for a shake and paces the shakes that
// start something: one at most per minimum interval, counted from the start
// before. A tool that answers a shake puts one on its object and asks it each
// frame; every instance keeps its own pacing.
class ShakeDetector : public engine::Component {
 public:
  // `threshold` in g (gravity included): at or above it the phone counts as
  // shaken; `minInterval` in seconds of unscaled time between two starts.
  void Configure(float threshold, float minInterval);
  float threshold() const { return _threshold; }
  float minInterval() const { return _minInterval; }

  bool Shaken() const;
  // A shake that may start something now: the phone is shaken and the
  // interval since the last start has passed. It then counts as the last start.
  bool TakeStart();
  // The phone is still shaken although the last start is an interval ago:
  // what began with it goes on. Read every frame while it runs.
  bool KeepsShaking() const;

 private:
  float _threshold = 0;
  float _sqrThreshold = 0;
  float _minInterval = 0;
  // The first interval of the run counts as just after a start.
  float _lastStart = 0;
};

}  // namespace app
