#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

void Rebuild(GameObject* object) {
  if (!object->activeInHierarchy()) return;
  if (auto* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->SetLayout();
  if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  for (std::size_t i = 0; i < object->childCount(); ++i) Rebuild(object->child(i));
}

}  // namespace

void LayoutRebuilder::RebuildAll(Scene& scene) {
  for (GameObject* root : scene.roots()) Rebuild(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.gameObject()); }

}  // namespace engine
