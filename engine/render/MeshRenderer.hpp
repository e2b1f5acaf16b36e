#pragma once
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderComponent.hpp"

namespace engine {

// Draws a mesh in 3D: every vertex goes through the object's transform (its
// Euler angles included), the camera projects it, and triangles that face
// away are hidden, so a disc turned half over shows its other face.
// Submesh i takes material i (the last material when there are fewer).
// A lit material is shaded per vertex by the scene's DirectionalLight, its
// highlight drawn as a second, additive item right after the surface.
class MeshRenderer : public RenderComponent {
 public:
  const MeshPtr& mesh() const { return mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  const std::vector<MaterialPtr>& materials() const { return materials_; }
  void SetMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
  // The first material (what "the material" of a one-material mesh is).
  Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
  void SetMaterial(MaterialPtr material) { materials_ = {std::move(material)}; }
  // Seen in true perspective from the camera's eye rather than foreshortened
  // around the mesh's own centre (which keeps it where the 2D view puts it).
  bool perspectiveFromEye() const { return fromEye_; }
  void SetPerspectiveFromEye(bool fromEye) { fromEye_ = fromEye; }

  void Collect(Renderer& renderer) override;
  // The items Collect submits, one per submesh with a visible triangle.
  std::vector<RenderItem> BuildItems(const Renderer& renderer) const;
  // How many triangles of submesh `index` face the camera now.
  int VisibleTriangles(const Renderer& renderer, std::size_t index) const;

 private:
  Vector3 Project(const Renderer& renderer, const Vector3& world, const Vector3& pivot) const;

  MeshPtr mesh_;
  std::vector<MaterialPtr> materials_;
  bool fromEye_ = false;
};

}  // namespace engine
