/*
 * Pairs a back image, which is only held, with a progress image that is resized to show a
 * fraction.
 */
#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace app {

// A bar that fills from one fixed edge by resizing its progress image.
class ResizeProgressBar : public engine::Component {
 public:
  // Names the edge that stays fixed while the opposite one moves.
  enum class Direction { Left = 0, Right = 1, Top = 2, Bot = 3 };

  // Call this before Awake, which measures the progress image.
  void SetImages(engine::Image* back, engine::Image* progress) {
    _backImage = back;
    _progressImage = progress;
  }
  engine::Image* BackImage() const { return _backImage.get(); }
  engine::Image* ProgressImage() const { return _progressImage.get(); }
  Direction _direction = Direction::Left;

  void SetProgress(float progress);

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _backImage;
  engine::Ref<engine::Image> _progressImage;
  // The full bar's place, from which partial fills are offset.
  engine::Vector3 _initPosition{};
  engine::Vector2 _initSize{};
};

}  // namespace app
