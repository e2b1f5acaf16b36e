#pragma once
#include <optional>

#include "app/view/ProgressGameObject.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"

namespace app {

// Moves its object in world space along a line, or a quadratic Bézier curve
// through a middle point, as its progress runs.
class GameMovingObject : public ProgressGameObject {
 public:
  void Move(const engine::Vector3& start, const engine::Vector3& dest, CompleteHandler handler);
  void Move(const engine::Vector3& start, const engine::Vector3& middle, const engine::Vector3& dest,
            CompleteHandler handler);
  // The end follows `destTransform` while it moves.
  void Move(const engine::Vector3& start, const engine::Vector3& middle, engine::Transform* destTransform,
            CompleteHandler handler);

 protected:
  void OnProgressChange(float progress) override;

 private:
  engine::Vector3 _startPosition{};
  std::optional<engine::Vector3> _middlePosition;  // none: a straight line
  engine::Vector3 _destPosition{};
  engine::Ref<engine::Transform> _destTransform;
};

}  // namespace app
