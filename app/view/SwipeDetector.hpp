#pragma once
#include <optional>
#include <cstdint>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/UiEvent.hpp"

namespace app {

// Reports a swipe of the first finger on the screen when it is lifted: up,
// down, right or left, whichever way it went furthest, if that is strictly
// more than 1.5 world units of the fitted camera.
class SwipeDetector : public engine::Component {
 public:
  enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

  static constexpr float GameSizeSwipeThreshold = 1.5f;
  static constexpr bool DetectSwipeOnlyAfterRelease = true;

  engine::UiEvent<SwipeDirection> OnSwipe;
  // The camera's visible half height in world units; none: the fitted camera's.
  std::optional<float> screenHalfHeight;

  float VerticalMove() const;
  float HorizontalValMove() const;
  float swipeThreshold() const { return _swipeThreshold; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CheckSwipe();

  engine::Vector2 _fingerUp{};
  engine::Vector2 _fingerDown{};
  float _swipeThreshold = 0;
};

}  // namespace app
