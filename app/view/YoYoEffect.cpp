#include "app/view/YoYoEffect.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"

namespace app {

DriftMotion::Shape YoYoEffect::MotionShape() const {
  const Settings& s = settings_;
  return {s._delay, s._reversed, s._twoSided, s._amplitude, s._duration, s._easeMove, s._withScale, s._maxScale};
}

void YoYoEffect::DecorateVerticalLoop(engine::TweenManager& tweens, engine::Sequence& vertical) {
  const Settings& s = settings_;
  if (!s._withAlpha) return;
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    engine::Ref<engine::Image> target(image);
    vertical.Insert(0, tweens.FadeProperty(target, &engine::Image::color, &engine::Image::SetColor, s._endAlpha,
                                           s._duration));
  }
  vertical.SetEase(s._ease.value_or(engine::Ease::OutQuad));
}

}  // namespace app
