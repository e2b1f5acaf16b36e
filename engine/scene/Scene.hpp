#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/scene/BuilderRegistry.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

class Engine;

// The live object tree and its lifecycle. Every lifecycle step is called from
// here, in a fixed order; destruction and scene loads wait for the end of the frame.
class Scene {
 public:
  using TemplateBuilder = std::function<GameObject*(Scene&, GameObject* parent)>;
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Scene(Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const;
  bool hasEngine() const { return engine_ != nullptr; }

  // A new active object under `parent` (nullptr: a root). TTransform is the
  // kind of transform it carries (a RectTransform for UI objects).
  template <typename TTransform = Transform>
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    GameObject* object = NewObject(std::move(name), parent);
    object->AddComponent<TTransform>();
    return object;
  }

  // Deferred to the end of the frame; the object stays until then.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Runs the deferred destroys now (the frame's last step).
  void FlushDestroys();

  // While a build scope is open, coming to life waits: objects built together
  // wake up together, in execution order, once the outermost scope closes.
  class BuildScope {
   public:
    explicit BuildScope(Scene& scene);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Templates and scenes, registered by name.
  BuilderRegistry<TemplateBuilder>& templates() { return templates_; }
  BuilderRegistry<SceneBuilder>& scenes() { return scenes_; }
  // A fresh object tree from a template; nullptr (and a log line) for an unknown name.
  GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

  // Keeps a root across scene loads (an inner object becomes a root first).
  void DontDestroyOnLoad(GameObject* object);
  // Loads at the end of the frame: every non-persistent root goes, the scene's
  // builder runs, then sceneLoaded fires.
  void LoadScene(const std::string& name);
  // Loads at once (start-up, tests). False for an unknown scene.
  bool LoadSceneNow(const std::string& name);
  void ApplyPendingLoad();
  bool loadPending() const { return !pendingScene_.empty(); }
  const std::string& currentSceneName() const { return currentScene_; }
  Signal<const std::string&> sceneLoaded;
  // Raised for each component whose object leaves the active hierarchy or is destroyed.
  Signal<Component&> componentDeactivated;

  // Frame steps.
  void RunStarts();
  void RunUpdates();

  // Changes whenever the tree's shape, an object's activity or a set of
  // components changes, so what is gathered from the tree can be kept
  // between frames and gathered again only then.
  std::uint64_t structureVersion() const { return structureVersion_; }

  std::vector<GameObject*> roots() const;
  // Every object in tree order (depth first, sibling order).
  std::vector<GameObject*> AllObjects(bool includeInactive = true) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : AllObjects(includeInactive))
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Kept per type between calls and gathered again once the tree changes:
  // subsystems ask for their components every frame (the camera, what
  // draws), and a still frame spent most of its time finding them anew.
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const std::vector<Found>& kept =
        FoundOfType(typeid(T), includeInactive, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    std::vector<T*> found;
    found.reserve(kept.size());
    for (const Found& f : kept)
      if (f.component.alive()) found.push_back(static_cast<T*>(f.cast));
    return found;
  }
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindObjectsWithTag(const std::string& tag) const;
  GameObject* FindByName(const std::string& name, bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Component;

  struct Found {
    Ref<Component> component;
    void* cast;  // the component as the type looked for
  };
  const std::vector<Found>& FoundOfType(std::type_index type, bool includeInactive, void* (*cast)(Component*)) const;

  GameObject* NewObject(std::string name, GameObject* parent);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  void OnComponentAttached(Component& component);
  void OnActivated(GameObject& object);
  void OnDeactivating(GameObject& object);
  void WakeUp(std::vector<Ref<Component>> components);
  void SetComponentEnabled(Component& component, bool enabled);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void EndBuild();
  // The tree, an activity or a component set changed: the frame lists are
  // gathered again before the next frame step.
  void FrameListsChanged() {
    frameListsDirty_ = true;
    ++structureVersion_;
  }
  void RebuildFrameLists();

  Engine* engine_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> pendingWake_;
  BuilderRegistry<TemplateBuilder> templates_{"template"};
  BuilderRegistry<SceneBuilder> scenes_{"scene"};
  std::string currentScene_;
  std::string pendingScene_;
  bool tearingDown_ = false;

  // Every component of the active tree, in tree order then execution order,
  // kept between frames: gathering and sorting the whole tree each frame cost
  // in proportion to the objects even when nothing changed. Each step still
  // picks its due components from these by their flags at the step's start.
  std::vector<Ref<Component>> liveComponents_;
  // The part of them whose class has its own Update.
  std::vector<Ref<Component>> updatingComponents_;
  bool frameListsDirty_ = true;
  std::uint64_t structureVersion_ = 0;
  struct FoundList {
    std::uint64_t version = 0;
    bool gathered = false;
    std::vector<Found> items;
  };
  mutable std::map<std::pair<std::type_index, bool>, FoundList> found_;
  // Some component came to be enabled and may not have started yet.
  bool startsPending_ = false;
  // Some component turned out to keep the default (empty) Update.
  bool defaultUpdatesFound_ = false;
};

}  // namespace engine
