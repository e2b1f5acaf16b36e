/*
 * Sizes and places UI objects by running their size fitters and layout groups from the top of the
 * tree down. The static calls walk the tree afresh and skip inactive branches whole. The instance
 * call runs the same step over a kept list, gathered anew when the scene or its structure version
 * differs.
 */
#include "engine/ui/LayoutRebuilder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// The fitter runs first, so the group arranges its children within the size the fitter has just
// set.
void LayOut(GameObject* object) {
  if (auto* fitter = object->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->SetLayout();
  if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
}

void RebuildTree(GameObject* object) {
  if (!object->activeInHierarchy()) return;
  LayOut(object);
  for (std::size_t i = 0; i < object->childCount(); ++i) RebuildTree(object->child(i));
}

// Disabled components count here too: LayOut tests enabled() on each pass, so switching one on
// needs no new gathering.
bool LaysOut(const GameObject& object) {
  return object.GetComponent<ContentSizeFitter>() || object.GetComponent<LayoutGroup>();
}

}  // namespace

void LayoutRebuilder::RebuildAll(Scene& scene) {
  for (GameObject* root : scene.roots()) RebuildTree(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { RebuildTree(root.gameObject()); }

void LayoutRebuilder::Gather(Scene& scene) {
  laidOut_.clear();
  for (GameObject* object : scene.AllObjects(false))
    if (LaysOut(*object)) laidOut_.emplace_back(object);
  gatheredFrom_ = &scene;
  gatheredVersion_ = scene.structureVersion();
}

// The first call always gathers, as gatheredFrom_ starts null.
void LayoutRebuilder::Rebuild(Scene& scene) {
  if (gatheredFrom_ != &scene || gatheredVersion_ != scene.structureVersion()) Gather(scene);
  // Tree order is parents before children, as the walk goes. A layout that
  // changes the tree (it should not) is seen by the next pass.
  for (const Ref<GameObject>& ref : laidOut_)
    if (GameObject* object = ref.get(); object && object->activeInHierarchy()) LayOut(object);
}

}  // namespace engine
