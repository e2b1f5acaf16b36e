#include "app/themes/MaterialFloatTween.hpp"

#include "engine/tween/TweenManager.hpp"

namespace app {

engine::Tween TweenMaterialFloat(engine::TweenManager& tweens, const engine::MaterialPtr& material,
                                 const std::string& property, float to, double duration) {
  // The raw pointer is safe: the tween never calls these once the material is gone.
  engine::Material* m = material.get();
  return tweens.To<float>(
      material, [m, property] { return m->GetFloat(property); },
      [m, property](const float& value) { m->SetFloat(property, value); }, to, duration);
}

}  // namespace app
