/*
 * Builds a view for each item that has a template and keeps freed views in queues by type for
 * reuse. A rebuild frees the views in use first, so SetupItem can take them back before building
 * new ones.
 */
#include "app/view/TypedListView.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

void TypedListView::SetAdapter(IListAdapter* adapter) {
  _adapter = adapter;
  UpdateCreateItems();
}

void TypedListView::UpdateCreateItems() {
  if (!_adapter) return;
  // Backwards, so each erase takes the last element and shifts none.
  for (int p = static_cast<int>(_usedItems.size()) - 1; p >= 0; --p) FreeItemView(p);
  const int count = _adapter->GetItemsCount();
  for (int p = 0; p < count; ++p) SetupItem(p);
}

void TypedListView::SetupItem(int position) {
  const std::optional<int> templated = _adapter->TemplatedViewType(position, _itemSamples.size(), "TypedListView");
  if (!templated) return;
  const int type = *templated;
  auto& free = _freeItemsDict[type];
  while (!free.empty() && !free.front().get()) free.pop_front();  // destroyed meanwhile
  if (free.empty()) free.push_back(_itemSamples[static_cast<std::size_t>(type)].build(scene(), gameObject()));
  engine::GameObject* view = free.front().get();
  free.pop_front();
  if (!view) return;
  // Items without a template take no slot, so the vector can be shorter than position: position 5
  // with 3 views inserts at 3.
  const auto index = std::min(static_cast<std::size_t>(std::max(position, 0)), _usedItems.size());
  _usedItems.insert(_usedItems.begin() + static_cast<std::ptrdiff_t>(index), {type, view});
  view->SetSiblingIndex(static_cast<std::size_t>(position));
  view->SetActive(true);
  _adapter->SetupView(position, type, view);
}

void TypedListView::FreeItemView(int position) {
  if (position < 0 || position >= static_cast<int>(_usedItems.size())) {
    engine::Log::Warning("[TypedListView] no item view at position " + std::to_string(position) + " to free");
    return;
  }
  // Copied out, because the erase would invalidate a reference.
  auto [type, view] = _usedItems[static_cast<std::size_t>(position)];
  _usedItems.erase(_usedItems.begin() + position);
  if (engine::GameObject* object = view.get()) {
    _freeItemsDict[type].push_back(object);
    object->SetActive(false);
  }
}

void TypedListView::OnItemAdded() {
  // The adapter must already count the new item, which is taken to be the last.
  if (_adapter) SetupItem(_adapter->GetItemsCount() - 1);
}

void TypedListView::OnItemChanged(int position) {
  if (!_adapter) return;
  // Freed and set up afresh because the item's view type may have changed.
  FreeItemView(position);
  SetupItem(position);
}

void TypedListView::OnItemRemoved(int position) { FreeItemView(position); }

}  // namespace app
