#pragma once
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
  // The loops rest while a dialog covers the tool.
  void OnCovered();
  void OnUncovered();

  bool coverListening_ = false;
  engine::Sequence _sequence;
};

}  // namespace app
