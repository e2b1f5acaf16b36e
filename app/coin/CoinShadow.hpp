#pragma once
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace app {

// The coin's soft shadow on the table: the higher the coin, the smaller and
// fainter it is. (Where it lies is the coin dialog's to move.)
class CoinShadow : public engine::Component {
 public:
  engine::Ref<engine::Transform> _coin;
  engine::MaterialPtr _material;
  float _restHeight = -2;    // the coin's local height when it lies on the table
  float _fullRise = 5.0f;    // a rise after which the shadow is at its smallest and faintest
  float _darkest = 0.75f;    // alpha with the coin on the table
  float _faintest = 0.22f;
  float _smallest = 0.55f;   // scale at the full rise

  // 0 on the table .. 1 at or above the full rise.
  float Lift() const;

 protected:
  // From the first frame drawn, not only from the first update.
  void Awake() override { Update(); }
  void Update() override;
};

}  // namespace app
