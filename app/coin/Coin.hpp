#pragma once
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

// The thrown coin's two effects: the landing effect (a child of the coin,
// shown from the landing until the next throw) and the sparks made afresh
// at the top of every throw.
class Coin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _effectComplete;
  std::string _effectSparks;  // template name; its root removes itself once played

  void CompleteEffectActive();
  // At the coin's world position, unturned, beside the coin so that it goes
  // with the coin's scene.
  void SparksEffectCreate();
  void ResetEffects();
};

}  // namespace app
