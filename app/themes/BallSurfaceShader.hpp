#pragma once
#include "app/themes/PurchaseName.hpp"

namespace engine {
class Material;
}  // namespace engine

namespace app {

// Installs the software shader that makes "_GrassManualAnim",
// "_InnerOutlineGlow", "_InnerOutlineAlpha", "_ShineLocation" and
// "_ColorChangeTolerance" visible on the ball of `theme`, and gives those
// properties their resting values. Themes whose effect the standard shader
// already draws (the honey shine) keep it; themes without an effect are left
// as they are. The shader re-bakes the whole texture at every change of a
// property, so the ball's texture should stay modest (512 px or less).
void ApplyBallSurfaceShader(engine::Material& material, PurchaseName theme);

}  // namespace app
