#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::White();
  // For lit materials; zero: the facing of each triangle the vertex is in.
  Vector3 normal{};
};

// Triangles in the object's own space, grouped in submeshes that each take
// one material. A triangle faces the side from which its corners run
// counter-clockwise; the renderer hides triangles that face away.
class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::vector<int>> submeshes;  // indices, three per triangle

  // A disc-shaped cylinder around the z axis, `thickness` deep: submesh 0 is
  // the face looking at -z (towards the camera when unrotated), submesh 1 the
  // face looking at +z (seen after half a turn around x or y, and mapped so
  // its art reads the right way round after a turn around y), submesh 2 the
  // rim. Faces map the texture's inscribed circle. `faceRings` above 1 cuts
  // each face into that many concentric bands, so lighting worked out per
  // vertex can vary across a face. Normals point out of the faces and,
  // smoothly, out of the rim.
  static std::shared_ptr<Mesh> Cylinder(float radius, float thickness, int segments = 48, int faceRings = 1);
  // A flat quad facing -z, `width` by `height`, centred.
  static std::shared_ptr<Mesh> Quad(float width, float height);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
