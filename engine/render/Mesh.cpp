#include "engine/render/Mesh.hpp"

#include "engine/render/RadialFill.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float thickness, int segments, int faceRings) {
  segments = std::clamp(segments, 3, 1024);
  faceRings = std::clamp(faceRings, 1, 64);
  auto mesh = std::make_shared<Mesh>();
  mesh->submeshes.resize(3);
  const float front = -thickness * 0.5f, back = thickness * 0.5f;
  const auto angle = [&](int i) { return 2.0f * std::numbers::pi_v<float> * i / segments; };

  // Seen from -z (the camera), x runs right and y up: counter-clockwise in
  // the xy plane faces the camera. The back face is seen from +z, where x
  // runs left: its u is mirrored so the art is not reversed, and it winds the
  // other way.
  const auto face = [&](float z, bool isBack, std::vector<int>& out) {
    const Vector3 normal{0, 0, isBack ? 1.0f : -1.0f};
    const float mirror = isBack ? -1.0f : 1.0f;
    mesh->vertices.push_back({{0, 0, z}, {0.5f, 0.5f}, Color::White(), normal});
    const int firstRing = static_cast<int>(mesh->vertices.size());
    for (int ring = 1; ring <= faceRings; ++ring) {
      const float f = static_cast<float>(ring) / faceRings;
      for (int i = 0; i < segments; ++i) {
        const float c = std::cos(angle(i)), s = std::sin(angle(i));
        mesh->vertices.push_back(
            {{c * radius * f, s * radius * f, z}, {0.5f + mirror * 0.5f * c * f, 0.5f - 0.5f * s * f}, Color::White(),
             normal});
      }
    }
    const auto add = [&](int a, int b, int c) {
      if (isBack) std::swap(b, c);
      out.insert(out.end(), {a, b, c});
    };
    // Thin slices from the top rather than a fan from the centre: far cheaper
    // for a software rasteriser (see RadialFill::AppendConvex).
    const std::vector<int> slices = RadialFill::ConvexIndices(segments, segments / 4);
    for (std::size_t k = 0; k + 2 < slices.size(); k += 3)
      add(firstRing + slices[k], firstRing + slices[k + 1], firstRing + slices[k + 2]);
    for (int ring = 1; ring < faceRings; ++ring) {
      const int inner = firstRing + (ring - 1) * segments, outer = inner + segments;
      for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        add(inner + i, outer + i, outer + j);
        add(inner + i, outer + j, inner + j);
      }
    }
  };
  face(front, false, mesh->submeshes[0]);
  face(back, true, mesh->submeshes[1]);

  // The rim: a band of quads facing outwards.
  const int rim = static_cast<int>(mesh->vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float c = std::cos(angle(i)), s = std::sin(angle(i));
    const float u = static_cast<float>(i) / segments;
    mesh->vertices.push_back({{c * radius, s * radius, front}, {u, 0}, Color::White(), {c, s, 0}});
    mesh->vertices.push_back({{c * radius, s * radius, back}, {u, 1}, Color::White(), {c, s, 0}});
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
