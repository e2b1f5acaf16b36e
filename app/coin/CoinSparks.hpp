#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace app {

// The top-of-throw sparks: a burst that starts once its object has been put
// in place and removes that object once the last particle has gone, so
// repeated throws leave nothing behind.
class CoinSparks : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> _particles;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace app
