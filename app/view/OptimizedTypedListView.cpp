/*
 * Keeps views only for items in or near the scroll window and recycles them through one pool per
 * view type. A scroll event runs UpdateVisibleItems, which frees views that left the window and
 * builds those that entered, within the range Candidates gives. Places come from summed item
 * sizes, cached in before_ and sizes_ when cachePositions_ is on. Data must change in the adapter
 * first and be reported through an OnItem call afterwards, since those calls discard the cached
 * sums and rekey the shown views.
 */
#include "app/view/OptimizedTypedListView.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace app {

using engine::Vector2;

void OptimizedTypedListView::SetScrollRect(engine::ScrollRect* scrollRect) {
  if (engine::ScrollRect* old = _scrollRect.get()) old->onValueChanged.RemoveListener(scrollListener_);
  _scrollRect = scrollRect;
  scrollListener_ = 0;
  // Without a content rect nothing is connected yet; Awake calls this again once there is one.
  if (scrollRect && _parent.get())
    scrollListener_ = scrollRect->onValueChanged.Connect(this, &OptimizedTypedListView::UpdateVisibleItems);
}

engine::ScrollRect* OptimizedTypedListView::ScrollRect() const { return _scrollRect.get(); }

void OptimizedTypedListView::Awake() {
  // Has to come first, because SetScrollRect connects its listener only when _parent is set.
  Content();
  SetScrollRect(_scrollRect.get());
}

engine::RectTransform* OptimizedTypedListView::Content() {
  if (!_parent.get()) _parent = dynamic_cast<engine::RectTransform*>(transform());
  return _parent.get();
}

void OptimizedTypedListView::Start() {
  // With no adapter yet, SetAdapter does this work later.
  if (!_adapter) return;
  UpdateCreateItems();
  SetupParentSize();
  UpdateVisibleItems();
}

void OptimizedTypedListView::OnDestroy() {
  if (engine::ScrollRect* s = _scrollRect.get()) s->onValueChanged.RemoveListener(scrollListener_);
}

// A missing adapter or a negative count reads as an empty list.
int OptimizedTypedListView::Count() const { return _adapter ? std::max(0, _adapter->GetItemsCount()) : 0; }

Vector2 OptimizedTypedListView::ItemSize(int position) {
  const int type = _adapter->GetViewTypeNumber(position);
  // A type without a sample has size zero, so its item takes up no room.
  if (type < 0 || type >= static_cast<int>(_itemSamples.size())) return {};
  return _itemSamples[static_cast<std::size_t>(type)].size;
}

// before_ holds one entry more than there are items: leading 10 and sizes 20 and 30 give 10, 30,
// 60, where the last entry is the end of the items.
void OptimizedTypedListView::EnsurePositions() {
  if (positionsValid_) return;
  const int count = Count();
  before_.assign(static_cast<std::size_t>(count) + 1, 0.0f);
  sizes_.assign(static_cast<std::size_t>(count), 0.0f);
  float sum = leading_;
  for (int q = 0; q < count; ++q) {
    before_[static_cast<std::size_t>(q)] = sum;
    sizes_[static_cast<std::size_t>(q)] = Along(ItemSize(q));
    sum += sizes_[static_cast<std::size_t>(q)];
  }
  before_[static_cast<std::size_t>(count)] = sum;
  positionsValid_ = true;
}

// Distance from the content's start to the item. Count() is a valid position and gives the end of
// the last item. Without the cache the sizes are summed afresh on each call, so the cost grows
// with the position.
float OptimizedTypedListView::Before(int position) {
  if (cachePositions_) {
    EnsurePositions();
    return before_[static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(before_.size()) - 1))];
  }
  float sum = leading_;
  for (int q = 0; q < position; ++q) sum += Along(ItemSize(q));
  return sum;
}

Vector2 OptimizedTypedListView::ItemPosition(int position) {
  const Vector2 s = ItemSize(position);
  // Down is negative, and half the size leads to the item's centre: an item 20 high with 30 before
  // it lies at y = -40.
  if (_orientation == Orientation::Vertical) return {0, -s.y * 0.5f - Before(position)};
  return {s.x * 0.5f + Before(position), 0};
}

Vector2 OptimizedTypedListView::ContentPosition() const {
  engine::RectTransform* parent = _parent.get() ? _parent.get() : dynamic_cast<engine::RectTransform*>(transform());
  return parent ? parent->anchoredPosition() : Vector2{};
}

Vector2 OptimizedTypedListView::WindowSize() const {
  engine::ScrollRect* scroll = _scrollRect.get();
  auto* rect = scroll ? dynamic_cast<engine::RectTransform*>(scroll->transform()) : nullptr;
  // Without a scroll rect the window is zero, and only an item lying across the zero line passes
  // Visible.
  return rect ? rect->size() : Vector2{};
}

// The vertical window runs from 0 down to -H, the horizontal one from -W/2 to W/2, each with a
// margin of 5 % on both sides. With H = 100, an item's top must be above -105 and its bottom below
// 5.
bool OptimizedTypedListView::Visible(int p, Vector2 c, Vector2 window) {
  const Vector2 g = ItemPosition(p);
  const Vector2 s = ItemSize(p);
  switch (_orientation) {
    case Orientation::Vertical:
      return c.y + g.y + s.y * 0.5f > -1.05f * window.y && c.y + g.y - s.y * 0.5f < 0.05f * window.y;
    case Orientation::Horizontal:
      return c.x + g.x + s.x * 0.5f > -0.55f * window.x && c.x + g.x - s.x * 0.5f < 0.55f * window.x;
  }
  throw std::out_of_range("orientation");
}

bool OptimizedTypedListView::IsItemVisible(int position) { return Visible(position, ContentPosition(), WindowSize()); }

std::pair<int, int> OptimizedTypedListView::Candidates(Vector2 c, Vector2 window) {
  const int count = Count();
  // Without cached sums there is nothing to search, so the caller tests each item.
  if (!cachePositions_) return {0, count};
  EnsurePositions();
  // Items run away from the content's anchor, so "not yet past the near end"
  // and "not yet past the far end" each hold on one side of a boundary.
  const auto begin = before_.begin(), end = before_.begin() + count;
  // Example: ten items 20 high, no leading space, H = 100, c.y = 50. The first end beyond 45 is
  // 60, so first is 2; the first start at or beyond 155 is 160, so last is 8. Widened, the range
  // is 1 up to but not including 9. The search needs sums that never fall, so sizes must not be
  // negative.
  int first = 0, last = count;
  if (_orientation == Orientation::Vertical) {
    // Bottom edge c.y - before[p+1] must be below 0.05 H; top edge c.y - before[p] above -1.05 H.
    first = static_cast<int>(std::upper_bound(begin + 1, before_.end(), c.y - 0.05f * window.y) - (begin + 1));
    last = static_cast<int>(std::lower_bound(begin, end, c.y + 1.05f * window.y) - begin);
  } else {
    // The same search with the sign turned: an item's right edge is c.x + before[p+1] and its left
    // edge c.x + before[p].
    first = static_cast<int>(std::upper_bound(begin + 1, before_.end(), -0.55f * window.x - c.x) - (begin + 1));
    last = static_cast<int>(std::lower_bound(begin, end, 0.55f * window.x - c.x) - begin);
  }
  // The edges are written as the fresh sum writes them, which may round a
  // hair apart from the sums here: take a neighbour more on each side and let
  // the exact test decide.
  return {std::max(0, first - 1), std::min(count, last + 1)};
}

void OptimizedTypedListView::SetupParentSize() {
  engine::RectTransform* parent = Content();
  if (!parent || !_adapter) return;
  // Before already includes the leading space, so only the trailing space is added.
  const float total = Before(Count()) + trailing_;
  parent->SetSizeWithCurrentAnchors(_orientation == Orientation::Vertical ? engine::RectTransform::Axis::Vertical
                                                                          : engine::RectTransform::Axis::Horizontal,
                                    total);
}

// The position must not be in use: its entry would be overwritten and the old view would not get
// back to its pool.
void OptimizedTypedListView::SetupView(int position) {
  const std::optional<int> templated = _adapter->TemplatedViewType(position, _itemSamples.size(), "OptimizedTypedListView");
  if (!templated) return;
  const int type = *templated;
  auto& pool = _freeItemsByType[type];
  // Pools are made when a type is first shown, so unused types cost nothing.
  if (!pool) pool = std::make_unique<GameObjectPool>(_itemSamples[static_cast<std::size_t>(type)], gameObject());
  engine::GameObject* view = pool->Obtain().get();
  if (!view) return;
  _usedItemsByPosition[position] = {type, view};
  view->SetActive(true);
  _adapter->SetupView(position, type, view);
}

void OptimizedTypedListView::SetupItemPosition(int position) {
  auto it = _usedItemsByPosition.find(position);
  if (it == _usedItemsByPosition.end()) return;
  if (engine::GameObject* view = it->second.ItemView.get())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(view->transform()))
      rect->SetAnchoredPosition(ItemPosition(position));
}

void OptimizedTypedListView::FreeItemView(int position) {
  auto it = _usedItemsByPosition.find(position);
  if (it == _usedItemsByPosition.end()) return;
  // Copied because the erase below invalidates the iterator.
  const ViewData data = it->second;
  _usedItemsByPosition.erase(it);
  engine::GameObject* view = data.ItemView.get();
  if (!view) return;
  if (auto& pool = _freeItemsByType[data.ViewType]) pool->Free(view);
  view->SetActive(false);
  // Called last, when the position is out of the map and the view is inactive.
  if (_adapter) _adapter->RecycleView(position, data.ViewType, view);
}

// Gives a shown view a new position without binding it again. The target must be empty, or its
// entry is lost; callers choose their loop direction to ensure this.
void OptimizedTypedListView::MoveView(int from, int to) {
  auto it = _usedItemsByPosition.find(from);
  if (it == _usedItemsByPosition.end()) return;
  const ViewData data = it->second;
  _usedItemsByPosition.erase(it);
  _usedItemsByPosition[to] = data;
  SetupItemPosition(to);
}

void OptimizedTypedListView::UpdateVisibleItems() {
  if (!_adapter) return;
  const Vector2 c = ContentPosition(), window = WindowSize();
  // FreeItemView erases from the map, so the positions are copied first. The map's order leaves
  // them sorted, as the binary search below requires.
  std::vector<int> snapshot;
  snapshot.reserve(_usedItemsByPosition.size());
  for (const auto& [position, data] : _usedItemsByPosition) snapshot.push_back(position);
  const int count = Count();
  for (int p : snapshot)
    if (p >= count || !Visible(p, c, window)) FreeItemView(p);
  const auto [first, last] = Candidates(c, window);
  for (int p = first; p < last; ++p) {
    // Positions freed just above are still listed, but they failed the same test, so skipping them
    // loses nothing.
    if (std::binary_search(snapshot.begin(), snapshot.end(), p)) continue;
    if (!Visible(p, c, window)) continue;
    SetupView(p);
    SetupItemPosition(p);
  }
  KeepTreeOrder();
}

void OptimizedTypedListView::KeepTreeOrder() {
  // Recycled views come back in any order; the tree (what a dump or a screen
  // reader walks) lists the shown ones by position, after the spare ones.
  std::vector<engine::GameObject*> views;
  views.reserve(_usedItemsByPosition.size());
  for (const auto& [position, data] : _usedItemsByPosition)
    if (engine::GameObject* view = data.ItemView.get(); view && view->parent() == gameObject()) views.push_back(view);
  const std::size_t children = gameObject()->childCount();
  // In order means that the shown views fill the last child slots: with 10 children and 3 views,
  // the indexes must be 7, 8 and 9.
  bool inOrder = true;
  for (std::size_t i = 0; i < views.size() && inOrder; ++i)
    inOrder = views[i]->siblingIndex() == children - views.size() + i;
  if (inOrder) return;
  // Sending each view to the end in turn leaves them sorted by position.
  for (engine::GameObject* view : views) view->SetAsLastSibling();
}

void OptimizedTypedListView::UpdateCreateItems() {
  std::vector<int> shown;
  for (const auto& [position, data] : _usedItemsByPosition) shown.push_back(position);
  // Everything goes back to the pools first, so the same views can be reused and each visible item
  // is bound anew.
  for (int p : shown) FreeItemView(p);
  if (!_adapter) return;
  const Vector2 c = ContentPosition(), window = WindowSize();
  const auto [first, last] = Candidates(c, window);
  for (int p = first; p < last; ++p) {
    if (!Visible(p, c, window)) continue;
    SetupView(p);
    SetupItemPosition(p);
  }
}

void OptimizedTypedListView::SetAdapter(IListAdapter* adapter) {
  _adapter = adapter;
  OnItemsChanged();
}

void OptimizedTypedListView::OnItemsChanged() {
  // Cleared first, because the steps below all read positions.
  positionsValid_ = false;
  UpdateCreateItems();
  SetupParentSize();
  // Resizing may have moved the content, so visibility is tested again; this pass also restores
  // the tree order.
  UpdateVisibleItems();
}

void OptimizedTypedListView::OnItemChanged(int position) {
  if (!_adapter) return;
  positionsValid_ = false;
  SetupParentSize();
  // The view is given back rather than rebound, because the item may now have another type.
  if (_usedItemsByPosition.count(position)) FreeItemView(position);
  if (position >= 0 && position < Count() && IsItemVisible(position)) SetupView(position);
  // A changed size shifts only the items after it, so views before the position stay put. The new
  // view is placed here too.
  std::vector<int> shown;
  for (auto it = _usedItemsByPosition.lower_bound(position); it != _usedItemsByPosition.end(); ++it)
    shown.push_back(it->first);
  for (int p : shown) SetupItemPosition(p);
  KeepTreeOrder();
}

void OptimizedTypedListView::OnItemRemoved(int position) {
  if (!_adapter) return;
  positionsValid_ = false;
  if (_usedItemsByPosition.count(position)) FreeItemView(position);
  SetupParentSize();
  const int count = Count();
  // The adapter has already dropped the item, so Count() is the old last position. Removing 2 of 5
  // moves 3 to 2, then 4 to 3; going upwards keeps each target empty.
  for (int q = position; q <= count; ++q) MoveView(q, q - 1);
  UpdateVisibleItems();
}

void OptimizedTypedListView::OnItemAdded(int position) {
  if (!_adapter) return;
  positionsValid_ = false;
  SetupParentSize();
  // The adapter already holds the new item, so the old last position is Count() - 2. Inserting at
  // 2 to make 6 moves 4 to 5, 3 to 4 and 2 to 3; going downwards keeps each target empty.
  for (int q = Count() - 2; q >= position; --q) MoveView(q, q + 1);
  // Fills the gap at the new position if it is visible.
  UpdateVisibleItems();
}

// For an item appended at the end, so no view has to move.
void OptimizedTypedListView::OnItemAdded() { OnItemAdded(Count() - 1); }

// Counts shown and spare views alike; a total that stays level while scrolling means views are
// being reused.
int OptimizedTypedListView::ViewsCreated() const {
  int total = 0;
  for (const auto& [type, pool] : _freeItemsByType)
    if (pool) total += pool->Created();
  return total;
}

}  // namespace app
