#pragma once
#include "app/themes/ShaderLoopsCover.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Sequence.hpp"

namespace app {

// The honey ball's shine sweeping across it now and then.
class ShaderHoney : public engine::Component {
 public:
  engine::MaterialPtr _honeyShader;

  const engine::Sequence& sequence() const { return _sequence; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Sequence _sequence;
  ShaderLoopsCover cover_;
};

}  // namespace app
