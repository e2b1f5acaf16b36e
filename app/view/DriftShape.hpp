#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/tween/Ease.hpp"

namespace app {

// How a drift moves: its loops' reach, pace and swell, and when it starts.
struct DriftShape {
  bool _autoStart = true;
  float _delay = 0;
  bool _reversed = false;  // down and to the left first, sideways legs as long as the vertical ones
  bool _twoSided = false;
  engine::Vector2 _amplitude{0.05f, 0.05f};
  float _duration = 3;
  engine::Ease _easeMove = engine::Ease::InOutSine;
  bool _withScale = false;
  float _maxScale = 0;
};

}  // namespace app
