/*
 * Checks that redrawing only the damaged part of a frame gives the same pixels as drawing all of
 * it. The first tests feed item lists or plain rectangles straight to the tracker and check that
 * its boxes cover what changed, stay small and keep apart. The later ones drive a scene through
 * the renderer: a kept software target is updated after each change, a second target gets the same
 * frame drawn whole, and the two are compared pixel by pixel. The kept target carries its pixels
 * from step to step, so damage missed once shows up as a difference.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "KeptSurface.hpp"
#include "SpriteScene.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DamageTracker.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::DamageTracker;
using engine::DrawnItem;
using engine::Rect;

constexpr Rect kOutput{0, 0, 100, 100};

// Each rectangle is added on its own, so ground that two of them share counts twice and overlap
// eats into a test's area limit.
float Area(const std::vector<Rect>& rects) {
  float area = 0;
  for (const Rect& r : rects) area += r.width * r.height;
  return area;
}

// One rectangle must hold `want` by itself: two that cover it only between them do not count.
// Touching edges count as inside.
bool Covers(const std::vector<Rect>& rects, const Rect& want) {
  for (const Rect& r : rects)
    if (r.x <= want.x && r.y <= want.y && r.xMax() >= want.xMax() && r.yMax() >= want.yMax()) return true;
  return false;
}

TEST(DamageTrackerTest, DamageIsTheOldAndNewBoundsOfWhatChanged) {
  const DrawnItem back{1, {0, 0, 100, 100}}, ball{2, {10, 10, 20, 20}}, label{3, {60, 60, 10, 10}};
  struct Case {
    const char* what;
    std::vector<DrawnItem> next;
    std::vector<Rect> mustCover;
    float maxArea;
  };
  // An item's number stands for its look: the moved ball keeps 2, while the label with new pixels
  // goes from 3 to 9 in the same place. Each area limit is exactly the union of old and new
  // bounds, cut to the output: a ball going from x 10 to 14 spans 10 to 34, so 24 * 20.
  const std::vector<Case> cases{
      {"nothing changed", {back, ball, label}, {}, 0},
      {"the ball moved", {back, {2, {14, 10, 20, 20}}, label}, {{10, 10, 24, 20}}, 24 * 20},
      {"the label's pixels changed", {back, ball, {9, {60, 60, 10, 10}}}, {{60, 60, 10, 10}}, 100},
      {"the label went", {back, ball}, {{60, 60, 10, 10}}, 100},
      {"a label came", {back, ball, label, {4, {80, 0, 5, 5}}}, {{80, 0, 5, 5}}, 25},
      {"both moved apart", {back, {2, {12, 10, 20, 20}}, {3, {62, 60, 10, 10}}}, {{10, 10, 22, 20}, {60, 60, 12, 10}},
       22 * 20 + 12 * 10},
      {"the ball moved off the screen's edge", {back, {2, {-5, 10, 20, 20}}, label}, {{0, 10, 30, 20}}, 30 * 20},
  };
  for (const Case& c : cases) {
    // A fresh tracker for each case, since the first Compare has no earlier frame and must damage
    // the whole output. The same hash, 7, goes into both calls so that only the items can cause
    // the second damage.
    DamageTracker tracker;
    EXPECT_EQ(tracker.Compare({back, ball, label}, 7, kOutput), std::vector<Rect>{kOutput}) << "first frame";
    const std::vector<Rect> damage = tracker.Compare(c.next, 7, kOutput);
    for (const Rect& want : c.mustCover) EXPECT_TRUE(Covers(damage, want)) << c.what;
    // With a limit of 0, the unchanged case allows no damage of any size.
    EXPECT_LE(Area(damage), c.maxArea) << c.what;
    for (const Rect& r : damage) EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= 100 && r.yMax() <= 100) << c.what;
  }
}

TEST(DamageTrackerTest, ForgettingOrANewFrameHashDamagesEverything) {
  DamageTracker tracker;
  const std::vector<DrawnItem> items{{1, {10, 10, 5, 5}}};
  // The result is dropped: this call only gives the tracker a frame to compare the next ones with.
  tracker.Compare(items, 7, kOutput);
  EXPECT_TRUE(tracker.Compare(items, 7, kOutput).empty());
  EXPECT_EQ(tracker.Compare(items, 8, kOutput), std::vector<Rect>{kOutput}) << "a new clear colour";
  tracker.Forget();
  // The hash is still 8, as in the call before, so only Forget can account for the full damage
  // here.
  EXPECT_EQ(tracker.Compare(items, 8, kOutput), std::vector<Rect>{kOutput}) << "a target that lost its pixels";
}

TEST(DamageTrackerTest, ManyScatteredChangesAreJoinedIntoAFewRectangles) {
  std::vector<Rect> rects;
  // The nine squares lie apart, 11 between left edges against a width of 4, and cycle through
  // three rows: i = 4 sits at (44, 30). Any joining therefore comes from the limit on the count
  // and not from overlap.
  for (int i = 0; i < 9; ++i) DamageTracker::Add(rects, {i * 11.0f, (i % 3) * 30.0f, 4, 4});
  EXPECT_LE(rects.size(), DamageTracker::kMaxRects);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(Covers(rects, {i * 11.0f, (i % 3) * 30.0f, 4, 4})) << i;
  // The comparisons are strict, so boxes may share an edge. Sharing an area is what must not
  // happen: translucent art blended twice there would come out different.
  for (std::size_t a = 0; a < rects.size(); ++a)
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_FALSE(rects[a].x < rects[b].xMax() && rects[b].x < rects[a].xMax() && rects[a].y < rects[b].yMax() &&
                   rects[b].y < rects[a].yMax())
          << "overlapping rectangles would be drawn twice";
}

// Left and top edges are inside, right and bottom ones are not, so a point on the line between two
// adjoining boxes belongs to just one of them.
bool Holds(const std::vector<Rect>& rects, float x, float y) {
  for (const Rect& r : rects)
    if (x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax()) return true;
  return false;
}

// What a disc `side` across at (x, y) reaches, a box per 8 rows.
std::vector<Rect> DiscReach(float x, float y, float side) {
  std::vector<Rect> reach;
  const float r = side / 2;
  for (float top = 0; top < side; top += 8) {
    // A disc is widest where it is nearest its centre row, so a band takes its width from
    // whichever of its two edges lies closer to that row.
    const float nearest = std::min(std::abs(top - r), std::abs(top + 8 - r));
    // The band across the centre row takes the full radius. The others use Pythagoras: for a side
    // of 600, the top band has nearest 292 and half sqrt(90000 - 85264), about 68.8, which gives a
    // box from 231 that is 138 wide. Rounding outwards keeps every touched column in.
    const float half = top < r && top + 8 > r ? r : std::sqrt(std::max(r * r - nearest * nearest, 0.0f));
    reach.push_back({std::floor(x + r - half), y + top, std::ceil(2 * half), std::min(8.0f, side - top)});
  }
  return reach;
}

TEST(DamageTrackerTest, CuttingAnAreaToWhatIsReachedKeepsEveryReachedPixelInAFewBoxesApart) {
  struct Case {
    const char* what;
    Rect area;
    std::vector<Rect> reached;
    float mostArea;  // of the area
  };
  // Large enough that cutting its corners saves more than the boxes it takes.
  std::vector<Rect> twoApart = DiscReach(10, 10, 300);
  // The second disc starts at y 610 and the first ends at 310, which leaves 300 empty rows between
  // them.
  for (const Rect& r : DiscReach(10, 610, 300)) twoApart.push_back(r);
  const std::vector<Case> cases{
      {"a disc in its box", {0, 0, 600, 600}, DiscReach(0, 0, 600), 0.9f},
      {"a disc partly outside the area", {0, 0, 400, 400}, DiscReach(100, 100, 600), 0.6f},
      {"two discs far apart in one tall area: the rows between left out", {10, 10, 300, 900}, twoApart, 0.7f},
      {"nothing reached", {0, 0, 50, 50}, {}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> boxes = DamageTracker::Cut(c.area, c.reached);
    // The limits sit a little above what a good cut needs. A disc fills about 0.79 of its box,
    // against 0.9 allowed; two 300 by 300 boxes fill 0.67 of the tall area, against 0.7.
    EXPECT_LE(Area(boxes), c.mostArea * Area({c.area})) << c.what;
    for (const Rect& r : c.reached)
      for (float y = r.y; y < r.yMax(); y += 3)
        for (float x = r.x; x < r.xMax(); x += 3) {
          // This works both ways: a reached pixel inside the area must be in a box, and one
          // outside it must not be, so a cut cannot spill over the area's edge. Every third pixel
          // is tried, at its centre to keep clear of box edges.
          const bool inArea = x >= c.area.x && x < c.area.xMax() && y >= c.area.y && y < c.area.yMax();
          ASSERT_EQ(Holds(boxes, x + 0.5f, y + 0.5f), inArea) << c.what << ": pixel " << x << ", " << y;
        }
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].x < boxes[b].xMax() && boxes[b].x < boxes[a].xMax() && boxes[a].y < boxes[b].yMax() &&
                     boxes[b].y < boxes[a].yMax())
            << c.what << ": overlapping boxes would be drawn twice";
    // The large disc alone arrives as 75 bands, so handing the reached boxes straight back would
    // fail here.
    EXPECT_LE(boxes.size(), 12u) << c.what;
  }
}

TEST(DamageTrackerTest, DamageOfRoundArtLeavesOutTheCornersNeitherFrameReaches) {
  const Rect output{0, 0, 800, 800};
  DamageTracker tracker;
  // The third member lists the parts of the box that the art reaches. The backdrop has none and
  // counts as filling its bounds.
  const DrawnItem back{1, output}, disc{2, {50, 50, 600, 600}, DiscReach(50, 50, 600)};
  tracker.Compare({back, disc}, 7, output);
  const DrawnItem moved{2, {60, 50, 600, 600}, DiscReach(60, 50, 600)};
  const std::vector<Rect> damage = tracker.Compare({back, moved}, 7, output);
  for (const Rect& r : DiscReach(50, 50, 600)) EXPECT_TRUE(Covers(damage, r)) << "where it was";
  for (const Rect& r : DiscReach(60, 50, 600)) EXPECT_TRUE(Covers(damage, r)) << "where it is";
  // The point lies in the old box only, as the new one starts at x 60. The disc's top band begins
  // near x 281, far from this corner.
  EXPECT_FALSE(Holds(damage, 55, 55)) << "a corner of its box neither frame reaches";
  // The old and new boxes together span x 50 to 660, so 610 * 600 is what damage by plain boxes
  // would cost.
  EXPECT_LT(Area(damage), 0.9f * 610 * 600);
  // Its reach not known this frame: its whole box, then as now.
  const DrawnItem unknown{3, {60, 50, 600, 600}};
  const std::vector<Rect> whole = tracker.Compare({back, unknown}, 7, output);
  // The two points lie one pixel inside opposite corners of the box, where the disc of the frame
  // before did not reach.
  EXPECT_TRUE(Holds(whole, 61, 51) && Holds(whole, 659, 649)) << "its whole box";
}

// Moving, turning, fading and removing sprites over a kept frame, redrawing
// only the damage, must leave exactly the pixels of a frame drawn whole.
TEST(DamageTrackerTest, RedrawingOnlyTheDamageGivesTheWholeFramesPixels) {
  engine::Engine engine;
  engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
  eye->transform()->SetLocalPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();
  // The art is part clear and part translucent at 0.8, so a pixel blended twice, or one left over
  // from the last frame, changes the result and cannot hide under opaque colour.
  const auto sprite = [&](const char* name, engine::Vector3 at, int order) {
    auto texture = std::make_shared<engine::Texture>(40, 40, name);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        texture->SetPixel(x, y, engine::Color(x / 40.0f, y / 40.0f, order * 0.3f, (x + y) % 7 == 0 ? 0.0f : 0.8f));
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->transform()->SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(name, texture, 20));
    renderer->SetOrderInLayer(order);
    return renderer;
  };
  auto* back = sprite("Back", {0, 0, 0}, 0);
  auto* ball = sprite("Ball", {0.5f, 0, 0}, 1);
  auto* decor = sprite("Decor", {-2, 3, 0}, 2);
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320);
  // The first draw fills the kept target. The steps below rely on those pixels, as they redraw
  // only what changed.
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  for (int step = 1; step <= 12; ++step) {
    ball->transform()->SetLocalPosition({0.5f + step * 0.13f, step * 0.07f, 0});
    // A turn stays until the next one: the 21 degrees set at step 3 still hold at steps 4 and 5,
    // so the ball also moves while tilted.
    if (step % 3 == 0) ball->transform()->SetLocalEulerAngles({0, 0, step * 7.0f});
    if (step % 4 == 0) decor->SetColor(engine::Color(1, 1, 1, 1.0f - step * 0.05f));
    if (step == 10) back->gameObject()->SetActive(false);
    ASSERT_TRUE(renderer.DrawIfChanged(kept.backend())) << step;
    // Step 10 takes the backdrop away, which may rightly damage most of the screen, so the area
    // limit of half the target is left out there. The pixels are still compared.
    if (step != 10) {
      float area = 0;
      for (const Rect& r : renderer.lastDamage()) area += r.width * r.height;
      EXPECT_LT(area, 180 * 320 / 2) << "step " << step << " redrew most of the screen";
    }
    test::KeptSurface whole(180, 320);
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
}

// Round art floating, swelling and leaning over a backdrop and a star that
// sits in the corner of its box: redrawing only where it reaches must leave
// exactly the pixels of a frame drawn whole, the star's included.
TEST(DamageTrackerTest, RedrawingWhereRoundArtReachesGivesTheWholeFramesPixels) {
  test::SpriteScene scene;
  const auto art = [](int side, bool round) {
    auto texture = std::make_shared<engine::Texture>(side, side, "art");
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
        // Round art fades from about 0.9 at the centre to 0.3 at the rim and is fully clear beyond
        // it, which gives its box corners that nothing reaches. Square art alternates between 0.5
        // and 1, so it reaches its corners.
        const float alpha = round ? (d < 1 ? 0.3f + 0.6f * (1 - d) : 0.0f) : 0.5f + 0.5f * ((x ^ y) & 1);
        texture->SetPixel(x, y, engine::Color(x / float(side), 0.4f, y / float(side), alpha));
      }
    return texture;
  };
  scene.Sprite("Backdrop", art(16, false), {0, 0, 0}, 0, 1);
  auto* ball = scene.Sprite("Ball", art(96, true), {0, 0, 0}, 1, 30);
  scene.Sprite("Star", art(8, false), {-1.35f, 1.35f, 0}, 2, 20);  // in the top left corner of the ball's box
  engine::Renderer& renderer = scene.engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320);
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  bool cut = false;
  for (int step = 1; step <= 12; ++step) {
    ball->transform()->SetLocalPosition({step * 0.031f, step * -0.047f, 0});
    ball->transform()->SetLocalScale({1 + step * 0.013f, 1 + step * 0.013f, 1});
    // Only steps 9 and 10 lean. Step 11 stands upright again, so both changes, into the tilt and
    // out of it, are covered.
    ball->transform()->SetLocalEulerAngles({0, 0, step >= 9 && step <= 10 ? 2.5f : 0.0f});
    ASSERT_TRUE(renderer.DrawIfChanged(kept.backend())) << step;
    float area = 0;
    for (const Rect& r : renderer.lastDamage()) area += r.width * r.height;
    // The ball's box is about 100 pixels a side: less than its old and new boxes means corners were left out.
    if (step > 2 && step < 9) cut = cut || area < 0.85f * 100 * 100;
    test::KeptSurface whole(180, 320);
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
  EXPECT_TRUE(cut) << "the damage never left out the corners of the ball's box";
}


// A software target puts upright art on whole pixels: a float or a swell
// of a fraction of a pixel leaves its pixels as they were, so such a frame
// is not drawn at all, and one that is redraws only the pictures whose
// pixels moved. Each frame the kept target shows must be the one drawn
// whole.
TEST(DamageTrackerTest, AFloatOfLessThanAPixelDrawsNothingAndTheKeptFrameStaysTheWholeOne) {
  test::SpriteScene scene;
  const auto art = [](int side, float hue) {
    auto texture = std::make_shared<engine::Texture>(side, side, "art");
    // The integer divisions make blocks 3 wide and 5 high that alternate between 0.4 and 0.9, so a
    // picture placed one pixel off changes the result along the block edges.
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        texture->SetPixel(x, y, engine::Color(x / float(side), hue, y / float(side), 0.4f + 0.5f * ((x / 3 + y / 5) & 1)));
    return texture;
  };
  scene.Sprite("Backdrop", art(16, 0.2f), {0, 0, 0}, 0, 1);
  auto* back = scene.Sprite("Back", art(90, 0.5f), {0, 0, 0}, 1, 30);
  auto* face = scene.Sprite("Face", art(61, 0.8f), {0, 0, 0}, 2, 30);
  auto* star = scene.Sprite("Star", art(24, 0.1f), {-2, 2, 0}, 3, 20);
  // Still, but their one art may be scaled to either size first.
  const auto shared = art(40, 0.3f);
  scene.Sprite("Pebble", shared, {2, -2, 0}, 4, 31);
  scene.Sprite("Stone", shared, {1.5f, -1, 0}, 5, 23);
  engine::Renderer& renderer = scene.engine.Subsystem<engine::Renderer>();
  test::KeptSurface kept(180, 320), whole(180, 320);
  ASSERT_TRUE(renderer.DrawIfChanged(kept.backend()));
  int skipped = 0;
  for (int step = 1; step <= 40; ++step) {
    // About a tenth of a pixel a step, the back swelling by less.
    const engine::Vector3 at{step * 0.003f, step * -0.002f, 0};
    // Positions are set from the step number and not added up. At a tenth of a pixel a step, the
    // drift comes to about four pixels over the run, enough for some steps to cross to a new
    // pixel.
    back->transform()->SetLocalPosition(at);
    back->transform()->SetLocalScale({1 + step * 0.0008f, 1 + step * 0.0008f, 1});
    face->transform()->SetLocalPosition(at);
    star->transform()->SetLocalPosition({-2 + step * 0.002f, 2, 0});
    // A false return means that nothing was drawn. The comparison below runs for such steps too,
    // so a skipped frame must already match the whole one.
    skipped += renderer.DrawIfChanged(kept.backend()) ? 0 : 1;
    renderer.DrawFrame(whole.backend(), false);
    EXPECT_EQ(kept.DifferingFrom(whole), 0) << "step " << step;
  }
  EXPECT_GT(skipped, 10) << "steps that moved nothing by a whole pixel drew";
  // Together the two limits ask for 11 to 39 skipped steps, so neither drawing each time nor never
  // drawing passes.
  EXPECT_LT(skipped, 40) << "nothing drew, though the pictures moved by pixels";
}

}  // namespace
