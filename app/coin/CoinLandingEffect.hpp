#pragma once
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace app {

// What the coin shows as it lands: a ring of light spreading over the table
// around it and a few glints, played each time the effect is shown.
class CoinLandingEffect : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _ring;
  engine::MaterialPtr _ringMaterial;
  engine::Ref<engine::ParticleSystem> _glints;
  float _duration = 0.6f;
  float _endScale = 1.9f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowRing(float progress);
  float _elapsed = 0;
};

}  // namespace app
