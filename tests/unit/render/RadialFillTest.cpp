#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RadialFill.hpp"

namespace {

using engine::RadialFill;
using engine::RenderVertex;

float Area(const std::vector<RenderVertex>& v) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const auto a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return area;
}

TEST(RadialFillTest, AFilledRectCoversItsShareOfTheRect) {
  const engine::Rect rect{10, 20, 200, 100};
  for (float fill : {0.0f, 0.125f, 0.25f, 0.4f, 0.5f, 0.875f, 1.0f}) {
    for (bool clockwise : {true, false}) {
      // Thirds of a turn measured from the centre are not thirds of a
      // rectangle's area, but quarters starting on an axis are.
      const auto triangles = RadialFill::FillRect(rect, fill, 90, clockwise, engine::Color::White());
      if (fill == 0.0f || fill == 0.25f || fill == 0.5f || fill == 1.0f) {
        EXPECT_NEAR(Area(triangles), rect.width * rect.height * fill, 1.0f) << fill << (clockwise ? " cw" : " ccw");
      }
      for (const auto& v : triangles) {
        EXPECT_GE(v.position.x, rect.x - 1e-3f);
        EXPECT_LE(v.position.x, rect.xMax() + 1e-3f);
        EXPECT_GE(v.position.y, rect.y - 1e-3f);
        EXPECT_LE(v.position.y, rect.yMax() + 1e-3f);
      }
    }
  }
}

TEST(RadialFillTest, TheFillStartsAtItsOriginAndTurnsTheAskedWay) {
  const engine::Rect square{0, 0, 100, 100};  // y down, as on screen
  const auto quarterCw = RadialFill::FillRect(square, 0.25f, 90, /*clockwise=*/true, engine::Color::White());
  const auto quarterCcw = RadialFill::FillRect(square, 0.25f, 90, /*clockwise=*/false, engine::Color::White());
  float cwX = 0, ccwX = 0;
  for (const auto& v : quarterCw) cwX += v.position.x;
  for (const auto& v : quarterCcw) ccwX += v.position.x;
  // From the top, clockwise on screen sweeps the top right quarter.
  EXPECT_GT(cwX / quarterCw.size(), 50);
  EXPECT_LT(ccwX / quarterCcw.size(), 50);
  for (const auto& v : quarterCw) EXPECT_LE(v.position.y, 50 + 1e-3f) << "the top half only";
}

TEST(RadialFillTest, SectorsMakeAWholeDiscWithTheirOwnColours) {
  const std::vector<RadialFill::Sector> wheel = {
      {0, 120, engine::Color(1, 0, 0, 1)}, {120, 120, engine::Color(0, 1, 0, 1)}, {240, 120, engine::Color(0, 0, 1, 1)}};
  const auto triangles = RadialFill::Sectors({0, 0}, 10, wheel);
  EXPECT_NEAR(Area(triangles), 3.14159f * 100, 1.5f);
  // The first sector sits counter-clockwise from 0°, i.e. above the x axis (y up).
  for (const auto& v : triangles) {
    if (v.color.r == 1) {
      EXPECT_GE(v.position.y, -1e-3f);
    }
  }
  EXPECT_TRUE(RadialFill::Sectors({0, 0}, 10, {{0, 0, engine::Color::White()}}).empty()) << "an empty sector draws nothing";
}

}  // namespace
