#pragma once
#include "app/view/Pool.hpp"
#include "app/view/ViewTemplate.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Ref.hpp"

namespace app {

// A pool of scene objects made from a template under a parent.
class GameObjectPool : public Pool<engine::Ref<engine::GameObject>> {
 public:
  GameObjectPool(ViewTemplate gameObject, engine::GameObject* parentTransform)
      : GameObjectPool(std::move(gameObject), 16, 2147483647, parentTransform) {}
  GameObjectPool(ViewTemplate gameObject, int initialCapacity, int max, engine::GameObject* parentTransform)
      : Pool(initialCapacity, max), _gameObject(std::move(gameObject)), _parentTransform(parentTransform) {}

  // Objects made so far (for tests and benchmarks: scrolling should make none).
  int Created() const { return created_; }

 protected:
  engine::Ref<engine::GameObject> NewObject() override;

 private:
  ViewTemplate _gameObject;
  engine::Ref<engine::GameObject> _parentTransform;
  int created_ = 0;
};

}  // namespace app
