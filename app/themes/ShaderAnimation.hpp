#pragma once
#include <utility>

#include "app/themes/PurchaseName.hpp"
#include "app/themes/ShaderLoopsCover.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/time/RoutineHandle.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace app {

// Keeps a ball's surface alive: grass or fur sway, lava glow, cabbage
// colour drift that reacts to a shake.
class ShaderAnimation : public engine::Component {
 public:
  engine::MaterialPtr _mat;
  PurchaseName _ballName = PurchaseName::NONE;
  engine::Ref<engine::ParticleSystem> _particle;

  void AnimCabbage();

  bool listening() const { return _listen; }
  const engine::Sequence& sequence() const { return _sequence; }
  // Lava: the rise and the fall of the glow, drawn once for this object's life.
  std::pair<float, float> lavaDurations() const { return {lavaRise_, lavaFall_}; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartSway();
  void StartLava();
  void StartCabbage();
  void PlayParticlesAfter(float seconds);
  bool _listen = false;
  engine::Sequence _sequence;
  // The sway and the glow rest while a dialog covers the tool.
  ShaderLoopsCover cover_;
  float lavaRise_ = 0;
  float lavaFall_ = 0;
  engine::RoutineHandle particleCall_;
};

}  // namespace app
