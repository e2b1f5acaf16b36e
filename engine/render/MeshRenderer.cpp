/*
 * Turns a posed mesh into flat render items for the renderer. Vertices are moved to world space
 * and projected once, then each submesh keeps the triangles that face the camera and gathers them
 * into one item with a shared sort key. Lit submeshes multiply diffuse light into the vertex
 * colours and collect specular light in a second, additive item. The projection and the eye used
 * for lighting follow the same perspective flag, so highlights agree with the shape on screen.
 */
#include "engine/render/MeshRenderer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

// Highlights fainter than this (summed over r, g, b) are not drawn at all.
constexpr float kFaintestHighlight = 3.0f / 255.0f;

// A zero-length vector, such as the normal of a collapsed triangle, becomes the direction towards
// the camera instead of dividing by zero.
Vector3 Unit(const Vector3& v) {
  const float length = v.Magnitude();
  return length > 0 ? v * (1.0f / length) : Vector3{0, 0, -1};
}

// Where a lit vertex sees the eye from: the camera's, drawn up at the
// distance the meshes are foreshortened from, or straight along the view
// when the camera is purely orthographic.
struct MeshEye {
  // True by default, so the empty value returned by Of means a view along the z axis.
  bool atInfinity = true;
  Vector3 point;

  static MeshEye Of(const Renderer& renderer, const Vector3& pivot, bool fromEye) {
    const Camera* camera = renderer.camera();
    if (!camera || camera->meshPerspectiveDistance() <= 0) return {};
    if (fromEye) return {false, camera->EyePosition()};
    const Vector3 at = camera->transform()->position();
    // Level with the camera in x and y, but set back from the mesh's own depth: with pivot z 5 and
    // distance 12 the eye is at z -7.
    return {false, {at.x, at.y, pivot.z - camera->meshPerspectiveDistance()}};
  }
  Vector3 ToEye(const Vector3& world) const { return atInfinity ? Vector3{0, 0, -1} : Unit(point - world); }
};

// Screen y runs down, so a triangle facing the camera turns clockwise there.
bool FacesCamera(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Twice the signed area: (0,0), (10,0), (0,-10) gives -100 and is kept. An edge-on triangle
  // gives 0 and is dropped.
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0;
}

}  // namespace

Vector3 MeshRenderer::Project(const Renderer& renderer, const Vector3& world, const Vector3& pivot) const {
  return fromEye_ ? renderer.ProjectFromEye(world) : renderer.ProjectMeshPoint(world, pivot);
}

std::vector<RenderItem> MeshRenderer::BuildItems(const Renderer& renderer) const {
  std::vector<RenderItem> items;
  if (!mesh_ || mesh_->vertices.empty()) return items;
  const Transform* t = transform();
  const Vector3 pivot = t->position();
  const std::size_t count = mesh_->vertices.size();
  std::vector<Vector3> world(count);
  std::vector<Vector3> projected(count);
  for (std::size_t i = 0; i < count; ++i) {
    world[i] = t->TransformPoint(mesh_->vertices[i].position);
    projected[i] = Project(renderer, world[i], pivot);
  }
  const DirectionalLight* light = nullptr;
  // The scene is searched only when some material is lit. If no light is found, lit materials are
  // drawn with their plain vertex colours.
  if (std::any_of(materials_.begin(), materials_.end(), [](const MaterialPtr& m) { return m && m->lit(); }))
    light = renderer.engine().scene().FindObjectOfType<DirectionalLight>();
  const MeshEye eye = MeshEye::Of(renderer, pivot, fromEye_);
  const Quaternion rotation = t->rotation();

  for (std::size_t s = 0; s < mesh_->submeshes.size(); ++s) {
    const std::vector<int>& tris = mesh_->submeshes[s];
    const Material* material =
        materials_.empty() ? nullptr : materials_[std::min(s, materials_.size() - 1)].get();
    const bool lit = light && material && material->lit();
    RenderItem item;
    item.projected = true;
    RenderItem highlight;
    highlight.projected = true;
    highlight.blend = BlendMode::Additive;
    bool highlighted = false;
    float depth = 0;
    int visible = 0;
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
      const int i0 = tris[k], i1 = tris[k + 1], i2 = tris[k + 2];
      const int n = static_cast<int>(count);
      // A triangle with an index outside the vertex list is skipped whole, before any array is
      // read with it.
      if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
      if (!FacesCamera(projected[i0], projected[i1], projected[i2])) continue;
      // Facing of the triangle: its corners run counter-clockwise seen from outside.
      const Vector3 faceNormal = Unit((world[i2] - world[i0]).Cross(world[i1] - world[i0]));
      for (int i : {i0, i1, i2}) {
        const MeshVertex& v = mesh_->vertices[i];
        Color color = v.color;
        if (lit) {
          // A zero normal gives flat shading: corners (0,0,0), (1,0,0), (1,1,0) yield a face
          // normal of (0,0,-1).
          const Vector3 normal = v.normal == Vector3{} ? faceNormal : Unit(rotation.Rotate(v.normal));
          const DirectionalLight::Shade shade =
              light->At(normal, eye.ToEye(world[i]), material->GetFloat("_Specular", 0.5f),
                        material->GetFloat("_Shininess", 24.0f), material->GetColor("_SpecColor", Color::White()));
          color = {color.r * shade.diffuse.r, color.g * shade.diffuse.g, color.b * shade.diffuse.b, color.a};
          const Color glint = shade.specular;
          highlighted = highlighted || glint.r + glint.g + glint.b > kFaintestHighlight;
          // Added for every visible corner, however faint, so the highlight's triangles stay in
          // step with the surface's.
          highlight.vertices.push_back({{projected[i].x, projected[i].y}, glint, {}});
        }
        item.vertices.push_back({{projected[i].x, projected[i].y}, color, v.uv});
        depth += projected[i].z;
      }
      ++visible;
    }
    // Must come before the key is worked out, which divides by the visible count.
    if (visible == 0) continue;
    // Mean depth over the drawn corners: two visible triangles add six depths, divided by 6.
    item.key = KeyAt(depth / (3.0f * visible));
    if (material) {
      item.texture = material->ShadedTexture();
      item.color = material->color();
      item.blend = material->blend();
    }
    highlight.key = item.key;
    items.push_back(std::move(item));
    // Added over the surface just drawn: it sorts with it and comes after it.
    if (highlighted) items.push_back(std::move(highlight));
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
  // Uses the same index and facing tests as BuildItems, so the two agree on what is visible;
  // change them together.
  for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
    if (tris[k] < 0 || tris[k + 1] < 0 || tris[k + 2] < 0 || tris[k] >= n || tris[k + 1] >= n || tris[k + 2] >= n)
      continue;
    const auto p = [&](int i) { return Project(renderer, t->TransformPoint(mesh_->vertices[i].position), pivot); };
    if (FacesCamera(p(tris[k]), p(tris[k + 1]), p(tris[k + 2]))) ++visible;
  }
  return visible;
}

void MeshRenderer::Collect(Renderer& renderer) {
  for (RenderItem& item : BuildItems(renderer)) renderer.Submit(std::move(item));
}

}  // namespace engine
