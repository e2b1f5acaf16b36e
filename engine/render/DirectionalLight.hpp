#pragma once
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Light from far away, for meshes whose materials are lit: every vertex gets
// the ambient light, diffuse light by how squarely its normal meets the
// light, and a highlight where its surface mirrors the light towards the eye.
// The renderer uses the first active one in the scene.
class DirectionalLight : public Component {
 public:
  // The way the light travels, in world space (need not be unit length).
  Vector3 direction{0, -0.6f, 0.8f};
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient{0.35f, 0.35f, 0.38f, 1};

  struct Shade {
    Color diffuse;   // multiplies the surface's colour
    Color specular;  // added on top of it
  };
  // At a point whose unit normal is `normal` and from which the eye lies
  // along the unit vector `toEye`; the material's highlight settings.
  Shade At(const Vector3& normal, const Vector3& toEye, float specular, float shininess, const Color& specColor) const;
};

}  // namespace engine
