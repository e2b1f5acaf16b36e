#pragma once
#include <map>
#include <memory>
#include <vector>

#include "app/view/GameObjectPool.hpp"
#include "app/view/TypedListAdapter.hpp"

#include "app/view/ViewTemplate.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace app {

// A list in a scroll area that keeps views only for the items in the window
// (plus 5 % of it on each side) and recycles the others by view type.
//
// Item offsets are prefix sums of the item sizes, kept until a change
// operation says the items changed, and the first item in the window is
// found by binary search, so a scroll update costs what the window holds,
// not what the list holds. The sums are added in item order, the same
// floats a fresh sum gives, so the items shown and their places are exactly
// those of summing afresh; `SetCachePositions(false)` does that instead.
class OptimizedTypedListView : public engine::Component {
 public:
  enum class Orientation { Horizontal = 0, Vertical = 1 };

  using IListAdapter = TypedListAdapter;

  struct ViewData {
    int ViewType = 0;
    engine::Ref<engine::GameObject> ItemView;
  };

  void SetItemSamples(std::vector<ViewTemplate> samples) { _itemSamples = std::move(samples); }
  void SetScrollRect(engine::ScrollRect* scrollRect);
  engine::ScrollRect* ScrollRect() const;
  void SetOrientation(Orientation orientation) { _orientation = orientation; }
  // Room before the first item and after the last, along the orientation
  // (none unless set): the items start `leading` in, the content grows by both.
  void SetPadding(float leading, float trailing) {
    leading_ = leading;
    trailing_ = trailing;
    positionsValid_ = false;
  }
  IListAdapter* Adapter() const { return _adapter; }

  void SetAdapter(IListAdapter* adapter);
  void OnItemsChanged();
  void OnItemAdded();
  void OnItemAdded(int position);
  void OnItemChanged(int position);
  void OnItemRemoved(int position);

  void UpdateVisibleItems();
  void SetCachePositions(bool cache) {
    cachePositions_ = cache;
    positionsValid_ = false;
  }

  // The centre of item p's view, relative to the content's anchor.
  engine::Vector2 ItemPosition(int position);
  bool IsItemVisible(int position);
  const std::map<int, ViewData>& usedItemsByPosition() const { return _usedItemsByPosition; }
  // Views made so far across all types.
  int ViewsCreated() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Vector2 ItemSize(int position);
  float Along(engine::Vector2 v) const { return _orientation == Orientation::Vertical ? v.y : v.x; }
  // The sum of the sizes of the items before p, along the orientation.
  float Before(int position);
  void EnsurePositions();
  bool Visible(int position, engine::Vector2 content, engine::Vector2 window);
  // The positions that may be visible: [first, last), by binary search over
  // the sums (or the whole list without them).
  std::pair<int, int> Candidates(engine::Vector2 content, engine::Vector2 window);
  engine::Vector2 ContentPosition() const;
  // The list's own rectangle; an owner may fill the list before it wakes.
  engine::RectTransform* Content();
  engine::Vector2 WindowSize() const;
  int Count() const;

  void UpdateCreateItems();
  void SetupParentSize();
  void SetupView(int position);
  void SetupItemPosition(int position);
  void FreeItemView(int position);
  void MoveView(int from, int to);
  void KeepTreeOrder();

  std::vector<ViewTemplate> _itemSamples;
  engine::Ref<engine::ScrollRect> _scrollRect;
  Orientation _orientation = Orientation::Vertical;
  engine::Ref<engine::RectTransform> _parent;
  std::map<int, std::unique_ptr<GameObjectPool>> _freeItemsByType;
  std::map<int, ViewData> _usedItemsByPosition;
  IListAdapter* _adapter = nullptr;
  engine::UiEvent<engine::Vector2>::Id scrollListener_ = 0;

  float leading_ = 0;
  float trailing_ = 0;
  bool cachePositions_ = true;
  bool positionsValid_ = false;
  std::vector<float> before_;  // before_[p]: leading room plus the sizes of items 0..p-1; before_[count]: all
  std::vector<float> sizes_;
};

}  // namespace app
