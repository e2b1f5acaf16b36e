#pragma once
#include <optional>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"

namespace app {

// Endless decorative drift: a vertical and a sideways loop, each going back
// and forth, optionally swelling and fading the image on the same object.
class YoYoEffect : public engine::Component {
 public:
  struct Settings {
    bool _autoStart = true;
    float _delay = 0;
    bool _reversed = false;
    bool _twoSided = false;
    engine::Vector2 _amplitude{0.05f, 0.05f};
    float _duration = 3;
    engine::Ease _easeMove = engine::Ease::InOutSine;
    bool _withScale = false;
    float _maxScale = 0;
    bool _withAlpha = false;
    float _endAlpha = 0;
    std::optional<engine::Ease> _ease;  // none: the tween library's default
  };

  YoYoEffect() = default;
  explicit YoYoEffect(Settings settings) : settings_(settings) {}

  void StartAnim();
  void Stop();
  void Return();
  void DisableByClick();

  bool playing() const { return _playing; }
  const engine::Sequence& verticalLoop() const { return _sequence; }
  const engine::Sequence& sidewaysLoop() const { return _sequenceX; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine BuildLoops();

  Settings settings_;
  bool _playing = false;
  bool _initialized = false;
  engine::Sequence _sequence;
  engine::Sequence _sequenceX;
  engine::Vector3 _startPos;
  engine::RoutineHandle build_;
};

}  // namespace app
