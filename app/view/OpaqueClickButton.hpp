#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Lets touches on the see-through pixels of its Image pass to what is below.
class OpaqueClickButton : public engine::Component {
 public:
  float _alphaThreshold = 0.4f;

 protected:
  void Awake() override;
};

}  // namespace app
