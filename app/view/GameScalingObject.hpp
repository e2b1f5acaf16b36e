#pragma once
#include <optional>

#include "app/view/ProgressGameObject.hpp"
#include "engine/math/Vector3.hpp"

namespace app {

// Scales its object (local scale) along a line or a quadratic Bézier curve.
class GameScalingObject : public ProgressGameObject {
 public:
  void Scale(const engine::Vector3& start, const engine::Vector3& dest, CompleteHandler handler);
  void Scale(const engine::Vector3& start, const engine::Vector3& middle, const engine::Vector3& dest,
             CompleteHandler handler);

 protected:
  void OnProgressChange(float progress) override;

 private:
  engine::Vector3 _startScale{1, 1, 1};
  std::optional<engine::Vector3> _middleScale;  // none: a straight line
  engine::Vector3 _destScale{1, 1, 1};
};

}  // namespace app
