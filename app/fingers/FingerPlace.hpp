#pragma once
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/Routine.hpp"

namespace engine {
class ParticleSystem;
}

namespace app {

// The glowing ring under one finger: it follows the touch of its index among
// the touches still down, every frame, for as long as it lives.
class FingerPlace : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _particle;

  void StartPlace(int id);
  // Recolours the particles already out and every one born later.
  void SetColor(const engine::Color& color);

  int id() const { return _id; }
  // The colour in 8 bits a channel, as the particles carry it.
  static engine::Color Quantized(const engine::Color& color);

 private:
  engine::Routine FixPosition();
  void Follow();

  int _id = 0;
};

}  // namespace app
