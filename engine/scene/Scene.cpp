/*
 * Runs the life of the objects in the tree: waking, starting, updating, disabling and destroying
 * their components. New or activated components go through WakeUp, at once or when the outermost
 * build scope closes, and then get Start and Update from the frame steps. Callbacks may change the
 * tree, so the lists walked while they run hold weak references that are resolved again before
 * use. Structural changes mark the frame lists dirty and raise a version number, which tells the
 * frame steps and the type searches to gather again.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

// Tree order of the active branch under (and including) `object`.
void CollectActive(GameObject& object, std::vector<GameObject*>& out) {
  // Only the object's own flag is tested, so the caller must start from a root or from an object
  // whose ancestors are active.
  if (!object.activeSelf()) return;
  out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectActive(*object.child(i), out);
}

void CollectAll(GameObject& object, std::vector<GameObject*>& out, bool includeInactive) {
  if (!includeInactive && !object.activeSelf()) return;
  out.push_back(&object);
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectAll(*object.child(i), out, includeInactive);
}

void SortByExecutionOrder(std::vector<Ref<Component>>& list) {
  // A stable sort keeps tree order among components with equal execution order; lower values come
  // first. Dead references count as 0 so that the comparison stays consistent.
  std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    const Component* ca = a.get();
    const Component* cb = b.get();
    return (ca ? ca->ExecutionOrder() : 0) < (cb ? cb->ExecutionOrder() : 0);
  });
}

}  // namespace

Scene::Scene(Engine* engine) : engine_(engine) {}

Scene::~Scene() {
  // From here on, attached components are no longer woken.
  tearingDown_ = true;
  while (!roots_.empty()) {
    // DestroyNow removes the root from roots_, which is what ends this loop.
    DestroyNow(*roots_.back());
  }
}

Engine& Scene::engine() const { return *engine_; }

GameObject* Scene::NewObject(std::string name, GameObject* parent) {
  // The object has no transform yet; CreateObject adds one right after, and SetParent relies on
  // it.
  FrameListsChanged();
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  FrameListsChanged();
  return owned;
}

// --- Coming to life -------------------------------------------------------

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
Scene::BuildScope::~BuildScope() { scene_.EndBuild(); }

void Scene::EndBuild() {
  if (--buildDepth_ > 0) return;
  // With two nested scopes, closing the inner one takes the depth from 2 to 1 and returns; closing
  // the outer one wakes everything. The queue is emptied first, so a build scope opened by an
  // Awake collects into a fresh list.
  WakeUp(std::exchange(pendingWake_, {}));
}

void Scene::OnComponentAttached(Component& component) {
  FrameListsChanged();
  if (tearingDown_) return;
  if (buildDepth_ > 0) {
    // Queued even if the object is inactive, because WakeUp checks activity when the scope closes.
    pendingWake_.emplace_back(&component);
  } else if (component.gameObject()->activeInHierarchy()) {
    WakeUp({Ref<Component>(&component)});
  }
}

void Scene::OnActivated(GameObject& object) {
  FrameListsChanged();
  std::vector<GameObject*> objects;
  CollectActive(object, objects);
  std::vector<Ref<Component>> components;
  for (GameObject* o : objects)
    for (Component* c : o->components()) components.emplace_back(c);
  if (buildDepth_ > 0) {
    // A component may already be queued from being attached. The second entry does no harm, since
    // WakeUp tests awoken_ and enabledState_ before each call.
    pendingWake_.insert(pendingWake_.end(), components.begin(), components.end());
  } else {
    WakeUp(std::move(components));
  }
}

void Scene::WakeUp(std::vector<Ref<Component>> components) {
  SortByExecutionOrder(components);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    // A component skipped here stays unawoken, and a later activation of its object brings it back
    // through OnActivated.
    if (!c || c->destroyPending_ || !c->gameObject()->activeInHierarchy()) continue;
    if (!c->awoken_) {
      // Set before the call, so a nested WakeUp started by Awake cannot call it a second time.
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may have deactivated the object or disabled the component.
    c = ref.get();
    if (!c || c->destroyPending_ || !c->gameObject()->activeInHierarchy()) continue;
    // enabled_ is what was asked for, enabledState_ whether OnEnable has run without a matching
    // OnDisable. The callback runs only when the two differ.
    if (c->enabled_ && !c->enabledState_) {
      c->enabledState_ = true;
      if (!c->started_) startsPending_ = true;
      c->OnEnable();
    }
  }
}

// --- Going inactive -------------------------------------------------------

void Scene::OnDeactivating(GameObject& object) {
  FrameListsChanged();
  // Children before parents, last component first: the reverse of coming to life.
  // The object itself was active until now (its flag may already be down);
  // below it, only the branches that were active count.
  std::vector<GameObject*> objects{&object};
  for (std::size_t i = 0; i < object.childCount(); ++i) CollectActive(*object.child(i), objects);
  std::vector<Ref<Component>> components;
  for (GameObject* o : objects)
    for (Component* c : o->components()) components.emplace_back(c);
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    Component* c = it->get();
    if (!c) continue;
    // OnDisable goes only to components that had OnEnable, but the signal below is raised for the
    // others too.
    if (c->enabledState_) {
      c->enabledState_ = false;
      c->OnDisable();
    }
    // Resolved again because OnDisable may have destroyed the component.
    if ((c = it->get())) componentDeactivated.Emit(*c);
  }
}

void Scene::SetComponentEnabled(Component& component, bool enabled) {
  // Stored even when nothing can run yet; WakeUp reads it once the object is active.
  component.enabled_ = enabled;
  if (!component.awoken_ || !component.gameObject()->activeInHierarchy()) return;
  if (enabled && !component.enabledState_) {
    component.enabledState_ = true;
    if (!component.started_) startsPending_ = true;
    component.OnEnable();
  } else if (!enabled && component.enabledState_) {
    component.enabledState_ = false;
    component.OnDisable();
  }
}

// --- Destruction ----------------------------------------------------------

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  // Marks only the object, so its components keep getting frame steps until the flush. A second
  // request for the same object is ignored.
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  if (component == component->gameObject()->transform()) {
    Log::Error("[Scene] a transform cannot be destroyed apart from its object '" + component->gameObject()->name() + "'");
    return;
  }
  component->destroyPending_ = true;
  componentDestroyQueue_.emplace_back(component);
  // Unlike an object, a pending component drops out of lookups and frame lists right away, while
  // its OnDisable and OnDestroy wait for the flush.
  FrameListsChanged();
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Each batch is moved out before it is walked, since callbacks may add to the member queue and
    // invalidate its iterators.
    for (const Ref<Component>& ref : std::exchange(componentDestroyQueue_, {}))
      if (Component* c = ref.get()) DestroyComponentNow(*c);
    for (const Ref<GameObject>& ref : std::exchange(destroyQueue_, {}))
      if (GameObject* o = ref.get()) DestroyNow(*o);
  }
}

void Scene::DestroyNow(GameObject& object) {
  FrameListsChanged();
  // Any callback below may destroy this very object, so it is reached through a weak reference
  // from here on.
  Ref<GameObject> ref(&object);
  object.destroyPending_ = true;
  if (object.activeInHierarchy()) OnDeactivating(object);

  std::vector<GameObject*> objects;
  // Inactive branches are included because their components may have been awake earlier and are
  // still owed OnDestroy.
  if (ref) CollectAll(*ref, objects, true);
  std::vector<Ref<Component>> components;
  for (GameObject* o : objects)
    for (const auto& c : o->components_) components.emplace_back(c.get());
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    Component* c = it->get();
    if (!c) continue;
    // Components that were active have already been announced by OnDeactivating, so a listener can
    // hear of the same one twice.
    if (c->awoken_ && !tearingDown_) componentDeactivated.Emit(*c);
    if (c->awoken_) {
      // Cleared before the call so OnDestroy runs once at most. A component that never woke gets
      // none.
      c->awoken_ = false;
      c->OnDestroy();
    }
  }

  GameObject* target = ref.get();
  if (!target) return;
  // Taken out of the tree before it is freed, so no list still holds the object while it and its
  // children are destructed.
  std::unique_ptr<GameObject> owned = target->parent_ ? target->parent_->Detach(target) : TakeRoot(target);
  owned.reset();
  FrameListsChanged();
}

void Scene::DestroyComponentNow(Component& component) {
  FrameListsChanged();
  Ref<Component> ref(&component);
  if (component.enabledState_) {
    component.enabledState_ = false;
    component.OnDisable();
  }
  // OnDisable may have destroyed the component, so the reference is tested again before each
  // further use.
  if (ref && ref->awoken_) {
    componentDeactivated.Emit(*ref);
    ref->awoken_ = false;
    ref->OnDestroy();
  }
  if (!ref) return;
  GameObject* owner = ref->gameObject();
  auto& list = owner->components_;
  std::erase_if(list, [&](const auto& c) { return c.get() == ref.get(); });
  FrameListsChanged();
}

// --- Templates and scenes -------------------------------------------------

GameObject* Scene::Instantiate(const std::string& templateName, GameObject* parent) {
  const TemplateBuilder* builder = templates_.Find(templateName);
  if (!builder) {
    Log::Error("[Scene] no template named '" + templateName + "'");
    return nullptr;
  }
  // Closes after the builder returns but before the caller gets the pointer. Unless an outer scope
  // is open, active objects have had Awake and OnEnable by then.
  BuildScope scope(*this);
  return (*builder)(*this, parent);
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Must come first: a scene load looks for the persistent flag on roots only.
  if (object->parent_) object->SetParent(nullptr, true);
  object->persistent_ = true;
}

void Scene::LoadScene(const std::string& name) { pendingScene_ = name; }

void Scene::ApplyPendingLoad() {
  if (pendingScene_.empty()) return;
  // The name is cleared before loading, so a LoadScene called during the load is kept for the next
  // ApplyPendingLoad.
  LoadSceneNow(std::exchange(pendingScene_, {}));
}

bool Scene::LoadSceneNow(const std::string& name) {
  // Looked up before anything is destroyed, so an unknown name leaves the current scene as it was.
  const SceneBuilder* builder = scenes_.Find(name);
  if (!builder) {
    Log::Error("[Scene] no scene named '" + name + "'");
    return false;
  }
  FlushDestroys();
  // Collected first because DestroyNow erases from roots_, which would break a loop over it.
  std::vector<Ref<GameObject>> doomed;
  for (const auto& root : roots_)
    if (!root->persistent_) doomed.emplace_back(root.get());
  for (const Ref<GameObject>& ref : doomed)
    if (GameObject* o = ref.get()) DestroyNow(*o);
  // Clears what the OnDestroy callbacks queued, so the new scene is built without those leftovers.
  FlushDestroys();
  {
    // The inner block closes the scope before sceneLoaded fires, so with no outer scope open the
    // listeners find the new objects awake.
    BuildScope scope(*this);
    (*builder)(*this);
  }
  // Awake and OnEnable calls made as the scope closed still read the previous scene's name.
  currentScene_ = name;
  sceneLoaded.Emit(name);
  return true;
}

// --- Frame steps ----------------------------------------------------------

void Scene::RebuildFrameLists() {
  frameListsDirty_ = false;
  defaultUpdatesFound_ = false;
  liveComponents_.clear();
  updatingComponents_.clear();
  std::vector<GameObject*> objects;
  for (const auto& r : roots_) CollectActive(*r, objects);
  for (GameObject* o : objects)
    for (const auto& c : o->components_)
      if (!c->destroyPending_) liveComponents_.emplace_back(c.get());
  // The list is in tree order at this point, and the stable sort keeps that order within each
  // execution order.
  SortByExecutionOrder(liveComponents_);
  // Components with the default Update stay in liveComponents_, where RunStarts still finds them.
  for (const Ref<Component>& ref : liveComponents_)
    if (!ref->defaultUpdate_) updatingComponents_.push_back(ref);
}

void Scene::RunStarts() {
  if (frameListsDirty_) RebuildFrameLists();
  if (!startsPending_) return;
  // Lowered before any Start runs, so a component enabled by one of them raises it again for the
  // next frame.
  startsPending_ = false;
  // Due are those waiting now; one enabled by a Start below waits for the next frame.
  std::vector<Ref<Component>> due;
  for (const Ref<Component>& ref : liveComponents_) {
    const Component* c = ref.get();
    if (c && c->awoken_ && !c->started_ && c->enabledState_ && !c->destroyPending_) due.push_back(ref);
  }
  for (const Ref<Component>& ref : due) {
    Component* c = ref.get();
    // An earlier Start may have disabled this one. It stays unstarted, and enabling it again sets
    // startsPending_.
    if (!c || c->started_ || !c->enabledState_ || c->destroyPending_) continue;
    c->started_ = true;
    c->Start();
  }
}

void Scene::RunUpdates() {
  if (frameListsDirty_) RebuildFrameLists();
  if (defaultUpdatesFound_) {
    defaultUpdatesFound_ = false;
    // Drops these entries in place, without gathering and sorting the whole tree again.
    std::erase_if(updatingComponents_, [](const Ref<Component>& ref) {
      const Component* c = ref.get();
      return !c || c->defaultUpdate_;
    });
  }
  // Gathered before any runs: a component started or enabled by an Update waits for the next frame.
  std::vector<Ref<Component>> due;
  due.reserve(updatingComponents_.size());
  for (const Ref<Component>& ref : updatingComponents_) {
    const Component* c = ref.get();
    // Requires started_, so no component gets Update before its Start.
    if (c && c->started_ && c->enabledState_ && !c->destroyPending_) due.push_back(ref);
  }
  for (const Ref<Component>& ref : due) {
    Component* c = ref.get();
    if (!c || !c->enabledState_ || c->destroyPending_) continue;
    c->Update();
    // Such a component is noticed once its Update has run and is dropped at the next RunUpdates.
    if (const Component* after = ref.get(); after && after->defaultUpdate_) defaultUpdatesFound_ = true;
  }
}

// --- Queries --------------------------------------------------------------

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> list;
  for (const auto& r : roots_) list.push_back(r.get());
  return list;
}

const std::vector<Scene::Found>& Scene::FoundOfType(std::type_index type, bool includeInactive,
                                                    void* (*cast)(Component*)) const {
  // Active-only and full searches are kept apart, as their results differ. The returned reference
  // holds until the same search is gathered again, and FindObjectsOfType copies from it.
  FoundList& list = found_[{type, includeInactive}];
  // The gathered flag tells a new entry from a filled one, since both can carry version 0.
  if (list.gathered && list.version == structureVersion_) return list.items;
  list.items.clear();
  for (GameObject* o : AllObjects(includeInactive))
    for (const auto& c : o->components_)
      if (!c->destroyPending_)
        if (void* found = cast(c.get())) list.items.push_back({Ref<Component>(c.get()), found});
  list.version = structureVersion_;
  list.gathered = true;
  return list.items;
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> list;
  // With inactive objects left out, an inactive root hides its whole branch.
  for (const auto& r : roots_) CollectAll(*r, list, includeInactive);
  return list;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  // Searches the tree anew on each call, so changing a tag needs no notice to the scene. The first
  // match in tree order wins.
  for (GameObject* o : AllObjects(false))
    if (o->tag() == tag) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (GameObject* o : AllObjects(false))
    if (o->tag() == tag) found.push_back(o);
  return found;
}

GameObject* Scene::FindByName(const std::string& name, bool includeInactive) const {
  for (GameObject* o : AllObjects(includeInactive))
    if (o->name() == name) return o;
  return nullptr;
}

}  // namespace engine
