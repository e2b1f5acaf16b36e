#pragma once
#include "app/themes/ShaderLoopsCover.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Sequence.hpp"

namespace app {

// The copper ball's rim pulse and the shine band sweeping across it.
class ShaderCooperScript : public engine::Component {
 public:
  engine::MaterialPtr _cooperShader;

  const engine::Sequence& rimPulse() const { return _sequence1; }
  const engine::Sequence& shineSweep() const { return _sequence2; }
  float shinePause() const { return shinePause_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Sequence _sequence1;
  engine::Sequence _sequence2;
  // The loops rest while a dialog covers the tool.
  ShaderLoopsCover cover_;
  float shinePause_ = 0;
};

}  // namespace app
