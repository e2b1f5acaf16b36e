/*
 * Adds an optional image fade to the drift's vertical sequence.
 */
#include "app/view/YoYoEffect.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void YoYoEffect::DecorateVerticalLoop(engine::TweenManager& tweens, engine::Sequence& vertical) {
  const Settings& s = settings_;
  if (!s._withAlpha) return;
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    engine::Ref<engine::Image> target(image);
    // Inserted at time 0, the fade runs alongside the movement instead of after it.
    vertical.Insert(0, tweens.FadeProperty(target, &engine::Image::color, &engine::Image::SetColor, s._endAlpha,
                                           _duration));
  }
  // Reached only with the fade on, even if there is no Image.
  vertical.SetEase(s._ease.value_or(engine::Ease::OutQuad));
}

}  // namespace app
