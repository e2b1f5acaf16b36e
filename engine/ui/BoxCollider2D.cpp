/*
 * Tests a point in the object's local space, where the box stays axis-aligned however the object
 * is turned or scaled.
 */
#include "engine/ui/BoxCollider2D.hpp"

#include "engine/scene/Transform.hpp"

namespace engine {

bool BoxCollider2D::ContainsWorldPoint(Vector2 world) const {
  // Borrows the object's z, as the point has none.
  const Vector3 local = transform()->InverseTransformPoint({world.x, world.y, transform()->position().z});
  const Vector2 d{local.x - offset.x, local.y - offset.y};
  return d.x >= -size.x * 0.5f && d.x <= size.x * 0.5f && d.y >= -size.y * 0.5f && d.y <= size.y * 0.5f;
}

}  // namespace engine
