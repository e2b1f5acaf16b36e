/*
 * Cuts the sector list to the filled part of the turn, has RadialFill build its vertices around
 * the origin, then moves them into the world and submits them as one item.
 */
#include "engine/render/SectorDisc.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

void SectorDisc::SetEqualSectors(const std::vector<Color>& colors, float startDegrees) {
  sectors.clear();
  if (colors.empty()) return;
  const float sweep = 360.0f / static_cast<float>(colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) sectors.push_back({startDegrees + sweep * i, sweep, colors[i]});
}

void SectorDisc::Collect(Renderer& renderer) {
  if (sectors.empty() || radius <= 0) return;
  std::vector<RadialFill::Sector> shown;
  float budget = 360.0f * std::clamp(fillAmount, 0.0f, 1.0f);
  for (const RadialFill::Sector& s : sectors) {
    if (budget <= 0) break;
    RadialFill::Sector part = s;
    const float sweep = std::abs(s.sweepDegrees);
    // The last sector shown is shortened but keeps its direction. Four 90-degree sectors at fill
    // 0.375 have 135 degrees to spend: the first takes 90, the second is cut to 45, and the rest
    // are skipped.
    if (sweep > budget) part.sweepDegrees = s.sweepDegrees < 0 ? -budget : budget;
    budget -= sweep;
    shown.push_back(part);
  }
  RenderItem item;
  item.vertices = RadialFill::Sectors({0, 0}, radius, shown);
  const Transform* t = transform();
  for (RenderVertex& v : item.vertices) {
    const Vector3 w = t->TransformPoint({v.position.x, v.position.y, 0});
    v.position = {w.x, w.y};
  }
  item.color = color;
  item.key = KeyAt(t->position().z);
  renderer.Submit(std::move(item));
}

}  // namespace engine
