#include "app/view/YoYoEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace app {

void YoYoEffect::Awake() {
  _startPos = transform()->position();
  _initialized = true;
}

void YoYoEffect::OnEnable() {
  if (settings_._autoStart) StartAnim();
}

void YoYoEffect::OnDisable() { Stop(); }

void YoYoEffect::StartAnim() {
  if (_playing) return;
  _playing = true;
  build_ = StartRoutine(BuildLoops());
}

engine::Routine YoYoEffect::BuildLoops() {
  co_await engine::Seconds(settings_._delay);
  if (!_playing) co_return;
  const Settings& s = settings_;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  engine::Ref<engine::Transform> self(transform());
  _sequence = tweens.NewSequence();
  _sequenceX = tweens.NewSequence();

  const engine::Vector2 amp = s._amplitude;
  if (amp.Dot(amp) >= 1e-10f) {
    const float up = s._reversed ? -amp.y : amp.y;
    const float side = s._reversed ? -amp.x : amp.x;
    const double sideDuration = s._reversed ? s._duration : 0.8 * s._duration;
    _sequence.Append(tweens.MoveY(self, _startPos.y + up, s._duration).SetEase(s._easeMove));
    if (s._twoSided) _sequence.Append(tweens.MoveY(self, _startPos.y - up, s._duration).SetEase(s._easeMove));
    _sequenceX.Append(tweens.MoveX(self, _startPos.x + side, sideDuration).SetEase(s._easeMove));
    if (s._twoSided) _sequenceX.Append(tweens.MoveX(self, _startPos.x - side, sideDuration).SetEase(s._easeMove));
  }
  if (s._withScale) _sequence.Insert(0, tweens.Scale(self, s._maxScale, s._duration).SetEase(s._easeMove));
  if (s._withAlpha) {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
      engine::Ref<engine::Image> target(image);
      _sequence.Insert(0, tweens.FadeProperty(target, &engine::Image::color, &engine::Image::SetColor, s._endAlpha,
                                              s._duration));
    }
    _sequence.SetEase(s._ease.value_or(engine::Ease::OutQuad));
  }
  _sequence.SetLoops(-1, engine::LoopType::Yoyo);
  _sequenceX.SetLoops(-1, engine::LoopType::Yoyo);
}

void YoYoEffect::Stop() {
  if (!_playing) return;
  _playing = false;
  StopRoutine(build_);  // a stop during the delay must not build loops later
  _sequence.Pause();
  _sequenceX.Pause();
  transform()->SetLocalScale(engine::Vector3::One());
  _sequence.Kill();
  _sequenceX.Kill();
}

void YoYoEffect::Return() {
  if (!_initialized) return;
  engine().Subsystem<engine::TweenManager>().Move(engine::Ref<engine::Transform>(transform()), _startPos, 1.0);
}

void YoYoEffect::DisableByClick() {
  auto* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.Connect(this, [](YoYoEffect& effect) { effect.SetEnabled(false); });

}

}  // namespace app
