#include "engine/render/Mesh.hpp"

#include "engine/render/RadialFill.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float thickness, int segments) {
  segments = std::clamp(segments, 3, 1024);
  auto mesh = std::make_shared<Mesh>();
  mesh->submeshes.resize(3);
  const float front = -thickness * 0.5f, back = thickness * 0.5f;
  const auto angle = [&](int i) { return 2.0f * std::numbers::pi_v<float> * i / segments; };

  // Seen from -z (the camera), x runs right and y up: counter-clockwise in
  // the xy plane faces the camera.
  const int frontCentre = static_cast<int>(mesh->vertices.size());
  mesh->vertices.push_back({{0, 0, front}, {0.5f, 0.5f}});
  for (int i = 0; i < segments; ++i) {
    const float c = std::cos(angle(i)), s = std::sin(angle(i));
    mesh->vertices.push_back({{c * radius, s * radius, front}, {0.5f + 0.5f * c, 0.5f - 0.5f * s}});
  }
  // Thin slices from the top rather than a fan from the centre: far cheaper
  // for a software rasteriser (see RadialFill::AppendConvex).
  const int top = segments / 4;
  for (int i : RadialFill::ConvexIndices(segments, top)) mesh->submeshes[0].push_back(frontCentre + 1 + i);

  // The back face is seen from +z, where x runs left: mirror its u so the
  // art is not reversed, and wind it the other way.
  const int backCentre = static_cast<int>(mesh->vertices.size());
  mesh->vertices.push_back({{0, 0, back}, {0.5f, 0.5f}});
  for (int i = 0; i < segments; ++i) {
    const float c = std::cos(angle(i)), s = std::sin(angle(i));
    mesh->vertices.push_back({{c * radius, s * radius, back}, {0.5f - 0.5f * c, 0.5f - 0.5f * s}});
  }
  const std::vector<int> slices = RadialFill::ConvexIndices(segments, top);
  for (std::size_t k = 0; k < slices.size(); k += 3)
    mesh->submeshes[1].insert(mesh->submeshes[1].end(),
                              {backCentre + 1 + slices[k], backCentre + 1 + slices[k + 2], backCentre + 1 + slices[k + 1]});

  // The rim: a band of quads facing outwards.
  const int rim = static_cast<int>(mesh->vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float c = std::cos(angle(i)), s = std::sin(angle(i));
    const float u = static_cast<float>(i) / segments;
    mesh->vertices.push_back({{c * radius, s * radius, front}, {u, 0}});
    mesh->vertices.push_back({{c * radius, s * radius, back}, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    const int a = rim + 2 * i, b = a + 1, c = a + 2, d = a + 3;
    // Counter-clockwise as seen from outside the rim.
    mesh->submeshes[2].insert(mesh->submeshes[2].end(), {a, d, c, a, b, d});
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  const float x = width * 0.5f, y = height * 0.5f;
  mesh->vertices = {{{-x, -y, 0}, {0, 1}}, {{x, -y, 0}, {1, 1}}, {{x, y, 0}, {1, 0}}, {{-x, y, 0}, {0, 0}}};
  mesh->submeshes = {{0, 1, 2, 0, 2, 3}};
  return mesh;
}

}  // namespace engine
