#pragma once
#include <string>

#include "engine/render/Material.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class TweenManager;
}  // namespace engine

namespace app {

// A tween of one float property of a material, targeted at the material: it
// dies with it and is reached by Pause/KillTweensOf(material).
engine::Tween TweenMaterialFloat(engine::TweenManager& tweens, const engine::MaterialPtr& material,
                                 const std::string& property, float to, double duration);

}  // namespace app
