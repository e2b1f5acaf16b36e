/*
 * Builds an instance of the template under the parent and counts it; without a live parent or a
 * builder it returns null and counts nothing.
 */
#include "app/view/GameObjectPool.hpp"

namespace app {

engine::Ref<engine::GameObject> GameObjectPool::NewObject() {
  engine::GameObject* parent = _parentTransform.get();
  if (!parent || !_gameObject.build) return nullptr;
  ++created_;
  return _gameObject.build(parent->scene(), parent);
}

}  // namespace app
