#pragma once
#include <string>

#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Swings one float property of a material between `low` and `high`, so a
// material effect (glow, shine) is seen moving.
class DemoMaterialPulse : public engine::Component {
 public:
  engine::MaterialPtr material;
  std::string property = "_ShineLocation";
  float low = -0.3f;
  float high = 1.3f;
  float periodSeconds = 2.0f;

 protected:
  void Update() override;
};

}  // namespace app
