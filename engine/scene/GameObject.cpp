/*
 * Keeps one node's place in the scene tree and reports changes to the scene, which runs the
 * component callbacks. A node owns its children and components, so moving it means handing its
 * unique pointer from one list to another. Whether it is active is worked out by walking up the
 * parents, and SetActive and SetParent check that around a change to decide if components must
 * wake or be disabled.
 */
#include "engine/scene/GameObject.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes: once it is down, this object no longer counts as active. Under
  // an inactive parent neither callback runs, because nothing changes in effect.
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  scene_->FrameListsChanged();
  if (active && activeInHierarchy()) scene_->OnActivated(*this);
  if (!active && wasActive) scene_->OnDeactivating(*this);
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> list;
  list.reserve(children_.size());
  for (const auto& c : children_) list.push_back(c.get());
  return list;
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> list;
  list.reserve(components_.size());
  for (const auto& c : components_)
    if (!c->destroyPending_) list.push_back(c.get());
  return list;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  // The first Transform attached becomes the object's transform; a later one does not replace it.
  if (!transform_) transform_ = dynamic_cast<Transform*>(component.get());
  // Taken before the move, which leaves the pointer empty. The scene is told last because it may
  // call Awake at once, and the component must already be in place by then.
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(added);
}

std::unique_ptr<GameObject> GameObject::Detach(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  scene_->FrameListsChanged();
  return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("[GameObject] cannot parent '" + name_ + "' under itself or its own child");
      return;
    }
  }
  const bool wasActive = activeInHierarchy();
  // World values are read while the old parent still applies, then written back after the move.
  const Vector3 worldPosition = transform_->position();
  const Quaternion worldRotation = transform_->rotation();
  const Vector3 worldScale = transform_->lossyScale();

  std::unique_ptr<GameObject> self = parent_ ? parent_->Detach(this) : scene_->TakeRoot(this);
  scene_->FrameListsChanged();
  if (newParent) {
    newParent->children_.push_back(std::move(self));
    parent_ = newParent;
    // Scene loads check this flag on roots, so an object that gains a parent gives it up.
    persistent_ = false;
  } else {
    // The old parent was not null here, since equal parents returned early, and Detach has already
    // cleared parent_.
    scene_->roots_.push_back(std::move(self));
  }

  if (worldPositionStays) {
    transform_->SetPosition(worldPosition);
    transform_->SetRotation(worldRotation);
    const Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 gives local scale 3. A parent scale of 0 cannot be
    // divided out, so the world value is used as it is.
    auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_->SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                               ratio(worldScale.z, parentScale.z)});
  }

  const bool isActive = activeInHierarchy();
  if (isActive && !wasActive) scene_->OnActivated(*this);
  if (!isActive && wasActive) {
    // The callbacks must see the object where it was active; the flags alone
    // decide what they visit, so walking it in its new place is equivalent.
    scene_->OnDeactivating(*this);
  }
}

std::size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const std::size_t from = siblingIndex();
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  // The index is the final position: moving A to 2 in A, B, C, D first leaves B, C, D, then gives
  // B, C, A, D.
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  scene_->FrameListsChanged();
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

std::string GameObject::Path() const {
  std::string path = "/" + name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = "/" + p->name_ + path;
  return path;
}

}  // namespace engine
