#pragma once
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "app/view/TypedListAdapter.hpp"
#include "app/view/ViewTemplate.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace app {

// One view per item, of several kinds (view types), kept in item order
// under the list's own rect, so a layout group orders them.
class TypedListView : public engine::Component {
 public:
  using IListAdapter = TypedListAdapter;

  void SetItemSamples(std::vector<ViewTemplate> samples) { _itemSamples = std::move(samples); }
  void SetAdapter(IListAdapter* adapter);
  void OnItemsChanged() { UpdateCreateItems(); }
  void OnItemAdded();
  void OnItemChanged(int position);
  void OnItemRemoved(int position);

  // (view type, view) of item i at index i.
  const std::vector<std::pair<int, engine::Ref<engine::GameObject>>>& usedItems() const { return _usedItems; }

 protected:
  void Start() override { UpdateCreateItems(); }

 private:
  void UpdateCreateItems();
  void SetupItem(int position);
  void FreeItemView(int position);

  std::vector<ViewTemplate> _itemSamples;
  IListAdapter* _adapter = nullptr;
  std::map<int, std::deque<engine::Ref<engine::GameObject>>> _freeItemsDict;
  std::vector<std::pair<int, engine::Ref<engine::GameObject>>> _usedItems;
};

}  // namespace app
