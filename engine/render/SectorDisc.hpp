#pragma once
#include <vector>

#include "engine/render/RadialFill.hpp"
#include "engine/render/RenderComponent.hpp"

namespace engine {

// A disc of coloured sectors in world units (a wheel), centred on its
// object and turning with its Z rotation. `fillAmount` below 1 shows only
// that part of the turn, starting at the first sector.
class SectorDisc : public RenderComponent {
 public:
  float radius = 1.0f;
  std::vector<RadialFill::Sector> sectors;
  float fillAmount = 1.0f;
  Color color = Color::White();

  // Equal sectors in these colours, the first starting at `startDegrees`.
  void SetEqualSectors(const std::vector<Color>& colors, float startDegrees = 90.0f);

  void Collect(Renderer& renderer) override;
};

}  // namespace engine
