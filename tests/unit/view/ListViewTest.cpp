/*
 * Checks the object pool on its own, then the two typed lists, which take their views from one
 * template per item type. Adapter supplies the types and logs each set-up and recycling, which
 * lets a test tell a moved view from a refilled one. OptimizedListTest makes the list the content
 * of a 600 by 400 scroll window; a test changes the offset or adapter.types, tells the list, and
 * reads the shown positions back. TypedListTest borrows that scene and adapter for the list that
 * is filled at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/view/GameObjectPool.hpp"
#include "app/view/ListView.hpp"
#include "app/view/OptimizedTypedListView.hpp"
#include "app/view/Pool.hpp"
#include "app/view/TypedListView.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

struct Thing : app::IPoolable {
  explicit Thing(int id_) : id(id_) {}
  void Reset() override { ++resets; }
  int id;
  int resets = 0;
};

// Owns the things it makes, while the pool deals in raw pointers. Ids count up from 0 in order of
// creation, so an id shows whether Obtain made a new thing or reused one.
class ThingPool : public app::Pool<Thing*> {
 public:
  ThingPool(int max) : Pool(4, max) {}
  std::vector<std::unique_ptr<Thing>> made;

 protected:
  Thing* NewObject() override {
    made.push_back(std::make_unique<Thing>(static_cast<int>(made.size())));
    return made.back().get();
  }
};

TEST(PoolTest, KeepsAtMostMaxHandsOutOldestFirstAndResetsEveryReturn) {
  ThingPool pool(2);
  Thing* a = pool.Obtain();
  Thing* b = pool.Obtain();
  Thing* c = pool.Obtain();
  // b goes back before a, so the order of return differs from the order of creation and the later
  // Obtain calls show which of the two counts.
  pool.Free(b);
  pool.Free(a);
  pool.Free(c);  // beyond Max: only reset
  EXPECT_EQ(pool.FreeCount(), 2);
  EXPECT_EQ(pool.Peak(), 2);
  EXPECT_EQ(c->resets, 1);
  EXPECT_EQ(pool.Obtain(), b);
  EXPECT_EQ(pool.Obtain(), a);
  EXPECT_EQ(pool.Obtain()->id, 3) << "empty again: a new one";
  EXPECT_EQ(pool.Peak(), 2) << "the peak stays the highest seen";
}

TEST(PoolTest, FreeingNothingFailsAndChangesNothing) {
  ThingPool pool(2);
  // One object is made and returned first, which puts the free count and the peak at 1; the failed
  // call has to leave both there.
  pool.Free(pool.Obtain());
  try {
    pool.Free(nullptr);
    // FAIL leaves the test at once, so a call that throws nothing cannot slip past the message
    // check.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "object cannot be null.");
  }
  EXPECT_EQ(pool.FreeCount(), 1);
  EXPECT_EQ(pool.Peak(), 1);
}

// Items of two kinds: type 0 is 100 high, type 1 is 50 high. One adapter feeds either typed list.
class Adapter : public app::TypedListAdapter {

 public:
  // The tests edit this directly. A list learns of a change when it is told through one of its
  // On... methods.
  std::vector<int> types;
  std::vector<int> setups;  // positions set up, in order
  std::vector<int> recycled;  // positions whose views went back to a pool, in order
  int GetItemsCount() override { return static_cast<int>(types.size()); }
  // There is no range check, so a list may ask for positions from 0 to GetItemsCount() - 1.
  int GetViewTypeNumber(int position) override { return types[static_cast<std::size_t>(position)]; }
  void SetupView(int position, int, engine::GameObject* view) override {
    setups.push_back(position);
    // The name records which position the view was last filled for; several tests read it to tell
    // a moved view from one set up again.
    view->SetName("Item[" + std::to_string(position) + "]");
  }
  void RecycleView(int position, int, engine::GameObject* view) override {
    recycled.push_back(position);
    EXPECT_FALSE(view->activeSelf()) << "a recycled view is already out of sight";
  }
};

class OptimizedListTest : public ::testing::Test {
 protected:
  OptimizedListTest() {
    engine.input().SetScreenSize({1080, 1920});
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* window = engine.scene().CreateObject<engine::RectTransform>("Window", canvas);
    Rect(window)->SetSizeDelta({600, 400});
    scroll = window->AddComponent<engine::ScrollRect>();
    // Offsets beyond the ends of the content, such as -20, have to stay where ScrollTo puts them.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    content = engine.scene().CreateObject<engine::RectTransform>("Content", window);
    // With its anchors and pivot on the window's top edge, the content starts at the top when its
    // y is 0, grows downwards, and a positive y brings later items into the window.
    Rect(content)->SetAnchors({0, 1}, {1, 1});
    Rect(content)->SetPivot({0.5f, 1});
    // The height starts at 0 and is left to the list, which sets it from the items and the
    // padding.
    Rect(content)->SetSizeDelta({0, 0});
    scroll->SetContent(Rect(content));
  }
  static engine::RectTransform* Rect(engine::GameObject* o) { return dynamic_cast<engine::RectTransform*>(o->transform()); }

  // The types have to be in place before SetAdapter, because the list fills during that call:
  // tests read the shown items right after this returns, without another frame.
  app::OptimizedTypedListView* MakeList(std::vector<int> types, bool cached = true) {
    adapter.types = std::move(types);
    list = content->AddComponent<app::OptimizedTypedListView>();
    list->SetCachePositions(cached);
    list->SetScrollRect(scroll);
    const auto item = [](engine::Scene& s, engine::GameObject* parent) {
      engine::GameObject* o = s.CreateObject<engine::RectTransform>("Item", parent);
      // Anchored to the content's top edge, an item's y is minus the distance from that edge to
      // its centre, the same measure ItemPosition returns.
      dynamic_cast<engine::RectTransform*>(o->transform())->SetAnchors({0.5f, 1}, {0.5f, 1});
      return o;
    };
    list->SetItemSamples({{item, {600, 100}}, {item, {600, 50}}});
    engine.RunFrame(1.0 / 60);
    list->SetAdapter(&adapter);
    return list;
  }
  // Moves the content by hand and updates the list directly, so no frame is needed before looking
  // at the result.
  void ScrollTo(float y) {
    Rect(content)->SetAnchoredPosition({0, y});
    list->UpdateVisibleItems();
  }
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (const auto& [p, data] : list->usedItemsByPosition()) shown.push_back(p);
    return shown;
  }
  // The position must be one that is shown at the moment.
  engine::GameObject* ViewOf(int p) const { return list->usedItemsByPosition().at(p).ItemView.get(); }

  engine::Engine engine;
  engine::GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  Adapter adapter;
  app::OptimizedTypedListView* list = nullptr;
};

TEST_F(OptimizedListTest, ItemsRunDownFromTheTopTouchingEachOther) {
  MakeList({0, 1, 0});
  // Centres, counted down from the top: 100 / 2 = 50, then 100 + 25 = 125, then 150 + 50 = 200.
  // The heights add up to 250.
  EXPECT_FLOAT_EQ(list->ItemPosition(0).y, -50);
  EXPECT_FLOAT_EQ(list->ItemPosition(1).y, -125);
  EXPECT_FLOAT_EQ(list->ItemPosition(2).y, -200);
  EXPECT_FLOAT_EQ(Rect(content)->size().y, 250);
  EXPECT_FLOAT_EQ(Rect(ViewOf(1))->anchoredPosition().y, -125);
}

// 105% of the 400 high window is 420, and an edge exactly there already counts as outside, whether
// positions are cached or summed afresh.
TEST_F(OptimizedListTest, TheWindowMarginEndsAt105PercentExclusive) {
  MakeList({0, 0, 0, 0, 0, 0});
  // Item 4's top edge is at -400 in the content: moving the content down by
  // 19 and by 20 puts it at -419 and at -420 of the 400-high window.
  for (const bool cached : {true, false}) {
    list->SetCachePositions(cached);
    ScrollTo(-19);
    EXPECT_TRUE(list->IsItemVisible(4)) << cached;
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4)) << cached;
    ScrollTo(-20);
    EXPECT_FALSE(list->IsItemVisible(4)) << cached;
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3)) << cached;
  }
}

TEST_F(OptimizedListTest, ScrollingFreesTheViewThatLeavesAndReusesItForTheOneThatEnters) {
  MakeList(std::vector<int>(20, 0));
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));  // tops 0..-400; -420 ends the margin
  // The view and the number made are noted before the scroll, so the checks below are about
  // identity and not just about an equal count.
  engine::GameObject* first = ViewOf(0);
  const int made = list->ViewsCreated();
  ScrollTo(121);  // item 0's bottom at 21 (past the 20 margin); item 5's top at -379
  EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(ViewOf(5), first) << "the freed view comes back";
  EXPECT_EQ(list->ViewsCreated(), made) << "a scroll makes no views";
  // The adapter has filled the view again for its new position.
  EXPECT_FALSE(first->name() == "Item[0]");
}

TEST_F(OptimizedListTest, PaddingMovesTheItemsInAndTheWindowEdgeWithThem) {
  for (const bool cached : {true, false}) {
    SCOPED_TRACE(cached);
    // The second pass puts a new list on the same content. Destroy is queued, so the flush has to
    // follow before the next component is added.
    if (list) engine.scene().Destroy(list);
    engine.scene().FlushDestroys();
    MakeList({0, 1, 0, 0, 0, 0}, cached);
    list->SetPadding(30, 20);
    // MakeList has already filled the list without padding, hence a refill before the positions
    // are read.
    list->OnItemsChanged();
    // The 30 on top shifts each centre: 30 + 50 = 80, and 30 + 100 + 50 + 50 = 230 for item 2.
    // Five items of 100 and one of 50 make the 550 below.
    EXPECT_FLOAT_EQ(list->ItemPosition(0).y, -80);
    EXPECT_FLOAT_EQ(list->ItemPosition(2).y, -230);
    EXPECT_FLOAT_EQ(Rect(content)->size().y, 30 + 550 + 20);
    // Item 4's top edge is at -380: the margin at -420 is 40 further down.
    ScrollTo(-39);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    ScrollTo(-40);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));
  }
}

TEST_F(OptimizedListTest, TheAdapterHearsOfEveryViewThatGoesBackToItsPool) {
  MakeList(std::vector<int>(20, 0));
  // Item 1's bottom edge is at -200 + 221 = 21, one past the margin of 20. Item 6's top edge, at
  // -379, is the last inside, so 2 to 6 stay shown.
  ScrollTo(221);  // items 0 and 1 leave at the top
  EXPECT_THAT(adapter.recycled, ElementsAre(0, 1));
  adapter.recycled.clear();
  list->OnItemsChanged();
  EXPECT_THAT(adapter.recycled, ElementsAre(2, 3, 4, 5, 6)) << "a refill gives every shown view back first";
}

TEST_F(OptimizedListTest, TheTreeListsTheShownViewsByPositionHoweverTheyWereRecycled) {
  MakeList(std::vector<int>(20, 0));
  const auto shownInTreeOrder = [&] {
    std::vector<std::string> names;
    // A view given back to a pool is hidden, so inactive children do not count as shown.
    for (engine::GameObject* child : content->children())
      if (child->activeSelf()) names.push_back(child->name());
    return names;
  };
  // The offsets jump both ways. 250 shows items 2 to 6 and 1000 starts at item 9, so that step
  // replaces all the views at once, while the others mix kept and recycled ones.
  for (float y : {250.0f, 1000.0f, 120.0f, 0.0f}) {
    ScrollTo(y);
    std::vector<std::string> expected;
    for (int p : Shown()) expected.push_back("Item[" + std::to_string(p) + "]");
    EXPECT_EQ(shownInTreeOrder(), expected) << y;
  }
}

TEST_F(OptimizedListTest, RemovingAnItemMovesTheViewsBehindItUpWithoutSettingThemUpAgain) {
  MakeList(std::vector<int>(6, 0));
  engine::GameObject* third = ViewOf(2);
  // Drops the set-ups of the first fill, so that what follows counts those caused by the removal.
  adapter.setups.clear();
  // The data changes before the list is told, since during OnItemRemoved the list asks the adapter
  // about the items as they are now.
  adapter.types.erase(adapter.types.begin() + 1);
  list->OnItemRemoved(1);
  EXPECT_EQ(ViewOf(1), third);
  EXPECT_EQ(third->name(), "Item[2]") << "moved views keep what the adapter put in";
  // The view has moved from the third place, centred at -250, to the second at -150.
  EXPECT_FLOAT_EQ(Rect(third)->anchoredPosition().y, -150);
  // Items 0 to 4 were shown. Four of those views remain for positions 0 to 3, and the former item
  // 5, now item 4, needs one set up.
  EXPECT_THAT(adapter.setups, ElementsAre(4)) << "only the item that came into the window";
}

TEST_F(OptimizedListTest, CachedPositionsShowExactlyWhatFreshSumsShow) {
  // A fixed seed gives the same mix of heights on each run.
  std::mt19937 random(7);
  std::vector<int> types(500);
  for (int& t : types) t = static_cast<int>(random() % 2);
  MakeList(types, true);
  struct Snapshot {
    std::vector<int> shown;
    std::vector<float> ys;
    // Compares the floats exactly: both ways of finding positions must agree without a tolerance,
    // or a view would shift when the mode changes.
    bool operator==(const Snapshot&) const = default;
  };
  const auto snapshot = [&] {
    Snapshot s;
    for (const auto& [p, data] : list->usedItemsByPosition()) {
      s.shown.push_back(p);
      s.ys.push_back(Rect(data.ItemView.get())->anchoredPosition().y);
    }
    return s;
  };
  // 500 items of 75 on average come to about 37500, so the offsets reach from above the first item
  // to near the end, and they jump backwards too.
  for (float y : {0.0f, 333.3f, 1234.5f, 20000.0f, 36000.5f, -50.0f, 7777.7f}) {
    list->SetCachePositions(true);
    ScrollTo(y);
    const Snapshot cached = snapshot();
    list->SetCachePositions(false);
    // The refill gives the shown views back and places them anew; otherwise the second snapshot
    // could still hold positions set in cached mode.
    list->OnItemsChanged();
    const Snapshot fresh = snapshot();
    EXPECT_EQ(cached, fresh) << y;
    // Two empty snapshots would be equal as well, so this makes sure the comparison had something
    // to compare.
    EXPECT_FALSE(cached.shown.empty()) << y;
  }
}

// Uses the inherited scene for its parent object and adapter; `list` stays null unless a test also
// calls MakeList.
class TypedListTest : public OptimizedListTest {
 protected:
  // A typed list of two kinds of view, filled from `types` at once.
  app::TypedListView* MakeTypedList(std::vector<int> types) {
    adapter.types = std::move(types);
    engine::GameObject* holder = engine.scene().CreateObject<engine::RectTransform>("Typed", content);
    auto* typed = holder->AddComponent<app::TypedListView>();
    const auto item = [](engine::Scene& s, engine::GameObject* parent) {
      return s.CreateObject<engine::RectTransform>("Item", parent);
    };
    typed->SetItemSamples({{item, {10, 10}}, {item, {10, 10}}});
    typed->SetAdapter(&adapter);
    return typed;
  }
};

TEST_F(TypedListTest, AChangedItemKeepsItsPlaceAndALaterRemovalFreesThatVeryPosition) {
  app::TypedListView* typed = MakeTypedList({0, 0, 0});
  // The new type needs a view from the other template, so the old view cannot simply be filled
  // again.
  adapter.types[1] = 1;
  typed->OnItemChanged(1);
  // The lines below index into the items, so a wrong count has to end the test here.
  ASSERT_EQ(typed->usedItems().size(), 3u);
  EXPECT_EQ(typed->usedItems()[1].first, 1);
  engine::GameObject* middle = typed->usedItems()[1].second.get();
  // A replacement added at the end of the children would sit behind the third view.
  EXPECT_EQ(middle->siblingIndex(), 1u);
  engine::GameObject* last = typed->usedItems()[2].second.get();
  typed->OnItemRemoved(2);
  // The removal must hit the view of position 2, and not the one that was created last, which is
  // the middle one.
  EXPECT_FALSE(last->activeSelf());
  EXPECT_TRUE(middle->activeSelf());
  EXPECT_EQ(typed->usedItems().size(), 2u);
}

// An item asking for a kind of view the list has no template for is left out,
// with a line naming the list, in either typed list; its neighbours still show.
TEST_F(TypedListTest, AnItemOfAKindWithoutATemplateIsLeftOutAndLogged) {
  // Matches from the start of the line, opening bracket included, so a search for "TypedListView"
  // does not pick up lines of "OptimizedTypedListView".
  const auto warnings = [](const std::string& list) {
    std::vector<std::string> lines;
    for (const engine::LogEntry& e : engine::Log::Entries())
      if (e.level == engine::LogLevel::Warning && e.text.rfind("[" + list + "]", 0) == 0) lines.push_back(e.text);
    return lines;
  };
  // The log is shared by the whole process, so lines from earlier tests are cleared first.
  engine::Log::Clear();
  // Type 7 lies above the two templates, and -1 further down lies below them, so both ends of the
  // range are tried.
  MakeList({0, 7, 1});
  EXPECT_THAT(Shown(), ElementsAre(0, 2));
  // Asked again at each update of the window, so the line may repeat.
  EXPECT_THAT(warnings("OptimizedTypedListView"),
              AllOf(Not(IsEmpty()), Each("[OptimizedTypedListView] item 1 asks for view type 7, which has no template; "
                                         "it is not shown")));

  // Both lists use the same adapter, so the set-ups of the first are cleared before the second is
  // filled.
  adapter.setups.clear();
  app::TypedListView* typed = MakeTypedList({-1, 1, 0});
  EXPECT_THAT(adapter.setups, ElementsAre(1, 2));
  EXPECT_EQ(typed->usedItems().size(), 2u);
  // This list asks once, when it is filled, so exactly one line is expected.
  EXPECT_THAT(warnings("TypedListView"),
              ElementsAre("[TypedListView] item 0 asks for view type -1, which has no template; it is not shown"));
}

}  // namespace
