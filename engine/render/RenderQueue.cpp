/*
 * Gathers a frame's items and hands them out as two passes of pointers into its own storage, so a
 * later Submit or Clear can leave those pointers dangling.
 */
#include "engine/render/RenderQueue.hpp"

#include <algorithm>

namespace engine {

void RenderQueue::Submit(RenderItem item) {
  // Replaces any group the caller set on the item.
  item.group = group_;
  items_.push_back(std::move(item));
}

void RenderQueue::Clear() {
  items_.clear();
  group_ = nullptr;
}

std::vector<const RenderItem*> RenderQueue::WorldPass() const {
  std::vector<const RenderItem*> pass;
  for (const auto& item : items_)
    if (item.space == RenderSpace::World) pass.push_back(&item);
  // Stable: equal keys keep their submission order.
  std::stable_sort(pass.begin(), pass.end(), [](const RenderItem* a, const RenderItem* b) {
    if (a->key.sortingLayer != b->key.sortingLayer) return a->key.sortingLayer < b->key.sortingLayer;
    if (a->key.orderInLayer != b->key.orderInLayer) return a->key.orderInLayer < b->key.orderInLayer;
    // Larger depth first: an item at 5 is drawn before one at 2, which lands on top.
    return a->key.depth > b->key.depth;
  });
  return pass;
}

std::vector<const RenderItem*> RenderQueue::ScreenPass() const {
  std::vector<const RenderItem*> pass;
  for (const auto& item : items_)
    if (item.space == RenderSpace::Screen) pass.push_back(&item);
  return pass;
}

}  // namespace engine
