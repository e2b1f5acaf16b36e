/*
 * Changes the object tree between frames and checks that the next frame's canvas order, graphics
 * and layout follow. The fixture runs a frame in its constructor so that the kept lists already
 * exist; without it a test would only see lists gathered for the first time. Each test then makes
 * a change, runs one frame and compares, since one frame is all the UI is given to notice. The
 * canvas test repeats this over a table of changes and rebuilds the same starting tree after each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace {

// The UI keeps its canvases and the objects that lay out between frames;
// whatever changes the tree must be seen by the very next frame, as if
// everything were gathered afresh.
class KeptTreeListsTest : public test::UiFixture {
 protected:
  KeptTreeListsTest() {
    canvasObject->SetName("Base");
    // Made after the fixture's own canvas, so with equal sorting orders it comes second: Base,
    // then Top.
    top = Root("Top");
    Frame();  // the lists are gathered and kept
  }

  engine::GameObject* Root(const std::string& name) {
    engine::GameObject* o = engine.scene().CreateObject<engine::RectTransform>(name);
    o->AddComponent<engine::Canvas>();
    return o;
  }
  // Names in draw order make a failed comparison readable. A canvas below another canvas is not a
  // root and does not appear.
  std::vector<std::string> Roots() {
    std::vector<std::string> names;
    for (engine::Canvas* c : engine.Subsystem<engine::UiSystem>().RootCanvasesInDrawOrder())
      names.push_back(c->gameObject()->name());
    return names;
  }

  engine::GameObject* top = nullptr;
};

TEST_F(KeptTreeListsTest, EveryChangeToTheCanvasesIsSeenInTheNextFrame) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* change;
    // Run only when its case comes up. The lambdas capture `this` and not the object, so they use
    // the `top` rebuilt for that case, not the one that existed when the table was made.
    std::function<void()> make;
    Names expected;
  };
  const std::vector<Case> cases = {
      {"a canvas object added", [this] { Root("New"); }, {"Base", "Top", "New"}},
      {"a canvas added to an object",
       [this] {
         engine.scene().CreateObject<engine::RectTransform>("Plain")->AddComponent<engine::Canvas>();
       },
       {"Base", "Top", "Plain"}},
      {"a canvas object destroyed", [this] { engine.scene().Destroy(top); }, {"Base"}},
      {"a canvas destroyed alone",
       [this] { engine.scene().Destroy(top->GetComponent<engine::Canvas>()); },
       {"Base"}},
      {"a canvas moved under another", [this] { top->SetParent(canvasObject); }, {"Base"}},
      {"roots re-ordered", [this] { top->SetSiblingIndex(0); }, {"Top", "Base"}},
      {"a canvas deactivated", [this] { top->SetActive(false); }, {"Base"}},
      {"a canvas disabled", [this] { top->GetComponent<engine::Canvas>()->SetEnabled(false); },
       {"Base"}},
      {"a sorting order raised", [this] { canvas->SetSortingOrder(1); }, {"Top", "Base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Each case depends on the cleanup after the one before; if that left something behind, the
    // test stops here instead of blaming the next change.
    ASSERT_EQ(Roots(), (Names{"Base", "Top"}));
    c.make();
    Frame();
    EXPECT_EQ(Roots(), c.expected);
    // Back to the start for the next case, through the same kept lists.
    for (engine::GameObject* o : engine.scene().roots())
      if (o != canvasObject) engine.scene().Destroy(o);
    // The case that moves Top under Base takes it out of the roots, so the loop above misses it
    // and it has to be destroyed as a child.
    for (engine::GameObject* o : canvasObject->children()) engine.scene().Destroy(o);
    Frame();
    // Undoes the case that raised Base; at order 1 it would be drawn after the new Top.
    canvas->SetSortingOrder(0);
    top = Root("Top");
    Frame();
  }
}

// Only the parent of the canvas changes here, nothing on the picture or its image, so the graphics
// list has to follow from the move alone.
TEST_F(KeptTreeListsTest, ACanvasMovedOutFromUnderAnotherIsARootAgainAndItsGraphicsAreDrawn) {
  engine::GameObject* picture = Box("Picture", {0, 0}, {10, 10}, top);
  auto* image = picture->AddComponent<engine::Image>();
  top->SetParent(canvasObject);
  Frame();
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Base"}));
  top->SetParent(nullptr);
  Frame();
  EXPECT_EQ(Roots(), (std::vector<std::string>{"Base", "Top"}));
  const std::vector<engine::Graphic*> drawn = engine.Subsystem<engine::UiSystem>().GraphicsInDrawOrder();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), image), drawn.end());
}

TEST_F(KeptTreeListsTest, GroupsAddedActivatedOrGivenNewChildrenLayOutInTheNextFrame) {
  // A row is 10 high by itself and prefers 50, so its height tells whether a group has laid it
  // out.
  auto row = [this](engine::GameObject* parent) {
    engine::GameObject* r = Box("Row", {0, 0}, {10, 10}, parent);
    r->AddComponent<engine::LayoutElement>()->preferredHeight = 50;
    return Rect(r);
  };
  auto columnWithGroup = [this](const char* name) {
    engine::GameObject* column = Box(name, {0, 0}, {300, 400});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    // Lets the group write the heights of its rows. Expansion is off because the column is 400
    // high: spare room shared out among the rows would make them higher than 50.
    group->childControlHeight = true;
    group->childForceExpandHeight = false;
    return column;
  };
  // Objects made after the lists were kept, with their group.
  engine::GameObject* column = columnWithGroup("Column");
  engine::RectTransform* first = row(column);
  Frame();
  EXPECT_FLOAT_EQ(first->size().y, 50);
  // A second row appears: the group places it under the first.
  engine::RectTransform* second = row(column);
  Frame();
  // Corner 1 is the top left and corner 0 the bottom left. With no spacing set, the top of the
  // second row meets the bottom of the first.
  EXPECT_FLOAT_EQ(second->GetWorldCorners()[1].y, first->GetWorldCorners()[0].y);
  // A group that was inactive when the lists were gathered.
  engine::GameObject* hidden = columnWithGroup("Hidden");
  engine::RectTransform* late = row(hidden);
  // Switched off before the frame, so that frame handles the group as inactive, and switching it
  // on is the only change left for the next one to notice.
  hidden->SetActive(false);
  Frame();
  hidden->SetActive(true);
  Frame();
  EXPECT_FLOAT_EQ(late->size().y, 50);
  // A group added to an object that had none.
  engine::GameObject* plain = Box("Plain", {0, 0}, {300, 400});
  engine::RectTransform* inPlain = row(plain);
  // This frame passes with the object present but without a group. A LayoutElement only states a
  // wish, so the row keeps its 10 until a group acts on it.
  Frame();
  EXPECT_FLOAT_EQ(inPlain->size().y, 10) << "no group yet: its own size";
  auto* group = plain->AddComponent<engine::VerticalLayoutGroup>();
  group->childControlHeight = true;
  group->childForceExpandHeight = false;
  Frame();
  EXPECT_FLOAT_EQ(inPlain->size().y, 50);
}

}  // namespace
