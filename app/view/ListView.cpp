/*
 * Keeps one view per adapter item, index for index, in _items, taking views from a pool and giving
 * surplus ones back. UpdateCreateItems rebinds the whole list, while the single-item calls touch
 * one view. The adapter's data must already have changed when OnItemAdded is called.
 */
#include "app/view/ListView.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

void ListView::Awake() {
  // The pool copies the sample, so SetItemSample has to come before Awake. Until the pool exists,
  // UpdateCreateItems does nothing, and Start catches up.
  _freeItems = std::make_unique<GameObjectPool>(_itemSample, gameObject());
  _items.clear();
}

void ListView::Start() { UpdateCreateItems(); }

void ListView::SetAdapter(IListAdapter* adapter) {
  _adapter = adapter;
  OnItemsChanged();
}

void ListView::UpdateCreateItems() {
  if (!_adapter || !_freeItems) return;
  const int count = _adapter->GetItemsCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* view = nullptr;
    if (i < static_cast<int>(_items.size())) {
      view = _items[static_cast<std::size_t>(i)].get();
    } else {
      view = _freeItems->Obtain().get();
      // A null view is stored too, so that later items keep their indexes.
      _items.push_back(view);
    }
    if (!view) continue;
    view->SetActive(true);
    _adapter->SetupView(i, view);
  }
  // Runs from the back so that erasing shifts no index still to be visited: 5 views for 3 items
  // removes 4, then 3.
  for (int i = static_cast<int>(_items.size()) - 1; i >= count; --i) {
    if (engine::GameObject* view = _items[static_cast<std::size_t>(i)].get()) {
      view->SetActive(false);
      _freeItems->Free(view);
    }
    _items.erase(_items.begin() + i);
  }
}

void ListView::OnItemAdded() {
  if (!_adapter || !_freeItems) return;
  engine::GameObject* view = _freeItems->Obtain().get();
  if (!view) return;
  _items.push_back(view);
  view->SetActive(true);
  // The new item is taken to be the last one, as its view was appended.
  _adapter->SetupView(_adapter->GetItemsCount() - 1, view);
}

void ListView::OnItemChanged(int position) {
  if (!_adapter || position < 0 || position >= static_cast<int>(_items.size())) return;
  if (engine::GameObject* view = _items[static_cast<std::size_t>(position)].get()) _adapter->SetupView(position, view);
}

void ListView::OnItemRemoved(int position) {
  if (position < 0 || position >= static_cast<int>(_items.size())) {
    engine::Log::Warning("[ListView] no item view at position " + std::to_string(position) + " to remove");
    return;
  }
  if (engine::GameObject* view = _items[static_cast<std::size_t>(position)].get()) {
    view->SetActive(false);
    _freeItems->Free(view);
  }
  // Later views move down one index without a new SetupView.
  _items.erase(_items.begin() + position);
}

}  // namespace app
