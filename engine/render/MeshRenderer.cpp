#include "engine/render/MeshRenderer.hpp"

#include "engine/render/Renderer.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

// Screen y runs down, so a triangle facing the camera turns clockwise there.
bool FacesCamera(const Vector3& a, const Vector3& b, const Vector3& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
}

}  // namespace

std::vector<RenderItem> MeshRenderer::BuildItems(const Renderer& renderer) const {
  std::vector<RenderItem> items;
  if (!mesh_ || mesh_->vertices.empty()) return items;
  const Transform* t = transform();
  const Vector3 pivot = t->position();
  std::vector<Vector3> projected(mesh_->vertices.size());
  for (std::size_t i = 0; i < mesh_->vertices.size(); ++i)
    projected[i] = renderer.ProjectMeshPoint(t->TransformPoint(mesh_->vertices[i].position), pivot);

  for (std::size_t s = 0; s < mesh_->submeshes.size(); ++s) {
    const std::vector<int>& tris = mesh_->submeshes[s];
    const Material* material =
        materials_.empty() ? nullptr : materials_[std::min(s, materials_.size() - 1)].get();
    RenderItem item;
    item.projected = true;
    float depth = 0;
    int visible = 0;
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
      const int i0 = tris[k], i1 = tris[k + 1], i2 = tris[k + 2];
      const int n = static_cast<int>(projected.size());
      if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
      if (!FacesCamera(projected[i0], projected[i1], projected[i2])) continue;
      for (int i : {i0, i1, i2}) {
        const MeshVertex& v = mesh_->vertices[i];
        item.vertices.push_back({{projected[i].x, projected[i].y}, v.color, v.uv});
        depth += projected[i].z;
      }
      ++visible;
    }
    if (visible == 0) continue;
    item.key = KeyAt(depth / (3.0f * visible));
    if (material) {
      item.texture = material->ShadedTexture();
      item.color = material->color();
      item.blend = material->blend();
    }
    items.push_back(std::move(item));
  }
  return items;
}

int MeshRenderer::VisibleTriangles(const Renderer& renderer, std::size_t index) const {
  if (!mesh_ || index >= mesh_->submeshes.size()) return 0;
  const Transform* t = transform();
  const Vector3 pivot = t->position();
  const std::vector<int>& tris = mesh_->submeshes[index];
  int visible = 0;
  const int n = static_cast<int>(mesh_->vertices.size());
  for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
    if (tris[k] < 0 || tris[k + 1] < 0 || tris[k + 2] < 0 || tris[k] >= n || tris[k + 1] >= n || tris[k + 2] >= n)
      continue;
    const auto p = [&](int i) { return renderer.ProjectMeshPoint(t->TransformPoint(mesh_->vertices[i].position), pivot); };
    if (FacesCamera(p(tris[k]), p(tris[k + 1]), p(tris[k + 2]))) ++visible;
  }
  return visible;
}

void MeshRenderer::Collect(Renderer& renderer) {
  for (RenderItem& item : BuildItems(renderer)) renderer.Submit(std::move(item));
}

}  // namespace engine
