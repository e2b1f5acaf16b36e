#pragma once
#include "engine/scene/GameObject.hpp"

namespace engine {

// The nearest active, enabled component from `object` upwards that
// implements the handler interface I, and its object.
template <typename I>
I* FindHandler(GameObject* object, GameObject** owner = nullptr) {
  for (GameObject* o = object; o; o = o->parent()) {
    for (Component* c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<I*>(c)) {
        if (owner) *owner = o;
        return handler;
      }
    }
  }
  return nullptr;
}

template <typename I>
GameObject* FindHandlerObject(GameObject* object) {
  GameObject* owner = nullptr;
  FindHandler<I>(object, &owner);
  return owner;
}

// Calls the handler of I on `object` itself (not its parents), if it has one.
template <typename I, typename F>
bool SendTo(GameObject* object, F&& call) {
  if (!object || !object->activeInHierarchy()) return false;
  for (Component* c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<I*>(c)) {
      call(*handler);
      return true;
    }
  }
  return false;
}

}  // namespace engine
