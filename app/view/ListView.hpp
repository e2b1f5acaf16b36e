#pragma once
#include <memory>
#include <vector>

#include "app/view/GameObjectPool.hpp"
#include "app/view/ViewTemplate.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace app {

// One view per item, all of one kind, made under the list's own rect.
class ListView : public engine::Component {
 public:
  class IListAdapter {
   public:
    virtual ~IListAdapter() = default;
    virtual int GetItemsCount() = 0;
    virtual void SetupView(int i, engine::GameObject* itemObject) = 0;
  };

  void SetItemSample(ViewTemplate sample) { _itemSample = std::move(sample); }
  void SetAdapter(IListAdapter* adapter);
  void OnItemsChanged() { UpdateCreateItems(); }
  void OnItemAdded();
  void OnItemChanged(int position);
  void OnItemRemoved(int position);

  const std::vector<engine::Ref<engine::GameObject>>& items() const { return _items; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void UpdateCreateItems();

  ViewTemplate _itemSample;
  IListAdapter* _adapter = nullptr;  // owned by whoever fills the list
  std::unique_ptr<GameObjectPool> _freeItems;
  std::vector<engine::Ref<engine::GameObject>> _items;
};

}  // namespace app
