// Which rows sit out: one wheel at a time, each known by its place and text.
#include <gtest/gtest.h>

#include "app/roulette/WheelElimination.hpp"
#include "engine/core/Engine.hpp"

namespace {

TEST(WheelElimination, ARowSitsOutOfItsWheelUntilBroughtBackMovedOrRenamed) {
  // Declared before the rows that are built on it, so it is destroyed after them.
  engine::Engine owner;
  app::WheelElimination rows(owner);
  // The arguments are the wheel, the row's place and its text; a row sits out only while all three
  // match.
  rows.SitOut(2, 1, "Pizza");
  rows.SitOut(2, 3, "Tacos");
  EXPECT_TRUE(rows.SitsOut(2, 1, "Pizza"));
  EXPECT_TRUE(rows.AnySitOut(2));
  EXPECT_FALSE(rows.SitsOut(2, 1, "Sushi")) << "an edit put another row in its place";
  EXPECT_FALSE(rows.SitsOut(2, 0, "Pizza")) << "the row moved: it takes part again";
  EXPECT_FALSE(rows.SitsOut(1, 1, "Pizza")) << "another wheel";
  EXPECT_FALSE(rows.AnySitOut(1));

  // Rows are kept for one wheel at a time, so this entry for wheel 1 drops both of wheel 2's.
  rows.SitOut(1, 0, "Yes");
  EXPECT_FALSE(rows.SitsOut(2, 3, "Tacos")) << "winning on another wheel brings the first one's rows back";
  EXPECT_TRUE(rows.SitsOut(1, 0, "Yes"));
  rows.BringAllBack();
  EXPECT_FALSE(rows.AnySitOut(1));
}

}  // namespace
