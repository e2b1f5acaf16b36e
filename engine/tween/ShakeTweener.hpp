#pragma once
#include <functional>
#include <vector>

#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {

// Shakes a transform's local position along a zigzag of random points around
// where it stood when the shake began, and ends exactly there.
class ShakeTweener final : public TweenCore {
 public:
  struct Settings {
    double duration = 1;
    Vector3 strength{1, 1, 1};  // the reach on each axis
    int vibrato = 10;           // swings per second
    float randomness = 90;      // degrees by which each swing may turn away from straight back
    bool snapping = false;      // whole units only
    bool fadeOut = true;        // the swings shrink to nothing by the end
  };
  // `range(min, max)` draws a float in [min, max]: the engine's random source,
  // so seeded runs shake the same way.
  using RandomRange = std::function<float(float, float)>;

  ShakeTweener(Ref<Transform> transform, const Settings& settings, RandomRange range);

  double LoopDuration() const override { return settings_.duration; }

 protected:
  void Startup() override;
  void Render(int loop, double fraction, bool withCallbacks) override;

 private:
  Ref<Transform> transform_;
  Settings settings_;
  RandomRange range_;
  Vector3 start_;
  std::vector<Vector3> points_;  // offsets from start_; the first and the last are zero
};

}  // namespace engine
