#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Object.hpp"
#include "engine/time/RoutineHandle.hpp"

namespace engine {

class Engine;
class GameObject;
class Routine;
class Scene;
class Transform;

// Base of every behaviour on a game object. The engine calls the lifecycle
// steps; app code never calls them on another component.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lower runs first in every step of a frame; hierarchy order breaks ties.
  virtual int ExecutionOrder() const { return 0; }
  // The class name without namespaces, as automation dumps show it.
  std::string_view TypeName() const;

  // Runs `routine` on this component: it stops when this object is
  // deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default marks its component so that the scene stops calling it; an
  // override therefore never calls Component::Update itself.
  virtual void Update() { defaultUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;  // the owner; it outlives this component
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyPending_ = false;
  bool defaultUpdate_ = false;  // the class keeps the empty Update
};

}  // namespace engine
