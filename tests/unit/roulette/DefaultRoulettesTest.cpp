/*
 * Checks the built-in wheels and their palette as data, then the rule that gives a row its colour.
 * The wheel test switches the fixture's localization to each language in turn and looks up every
 * name and row there, so a term missing from a single language fails. The colour tests work on
 * plain values: distinctness, contrast with the label, and the wrap past the palette's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/scene/DefaultRoulettes.hpp"
#include "engine/i18n/Localization.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::DefaultRoulettes;

class DefaultRoulettesTest : public test::AppFixture {};

TEST_F(DefaultRoulettesTest, EveryNameAndRowIsATermTranslatedInEveryLanguage) {
  auto& localization = engine.Subsystem<engine::Localization>();
  const auto wheels = DefaultRoulettes::Wheels();
  ASSERT_GE(wheels.GetRouletteCount(), 6);
  for (const std::string& language : localization.GetAllLanguages()) {
    localization.SetCurrentLanguage(language);
    for (const auto& wheel : wheels.GetContent()) {
      EXPECT_TRUE(localization.GetTranslation(wheel.GetRouletteName())) << wheel.GetRouletteName() << " " << language;
      EXPECT_GE(wheel.GetRouletteContent().size(), 1u);
      for (const auto& row : wheel.GetRouletteContent()) {
        EXPECT_TRUE(localization.GetTranslation(row.Text)) << row.Text << " " << language;
        EXPECT_TRUE(row.Active);
        EXPECT_TRUE(wheels.ContainsTerm(row.Text));
      }
    }
  }
}

TEST_F(DefaultRoulettesTest, ThePaletteHoldsWhiteAndEightColoursAtLeastAllDistinct) {
  const auto& palette = DefaultRoulettes::Palette();
  ASSERT_GE(palette.size(), 8u);
  // A set drops duplicates, so two equal colours make it smaller than the palette. Alpha is left
  // out: colours that differ only there count as the same.
  std::set<std::tuple<float, float, float>> seen;
  for (const auto& c : palette) seen.insert({c.r, c.g, c.b});
  EXPECT_EQ(seen.size(), palette.size());
  EXPECT_TRUE(seen.count({1.0f, 1.0f, 1.0f})) << "white shows the dark-label rule";
}

// WCAG contrast of the label each sector colour gets: white on colours, the
// dark text on white. 3:1 is the bar for large text, which labels are.
double Luminance(const engine::Color& c) {
  // Undoes the sRGB curve, since the weights below apply to linear light; the dark end is a
  // straight line.
  const auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(DefaultRoulettesTest, EveryPaletteColourCarriesItsLabelReadably) {
  for (const auto& c : DefaultRoulettes::Palette()) {
    const bool white = c.r == 1 && c.g == 1 && c.b == 1;
    // White on white would give 1.05 / 1.05 = 1, so the white sector takes the dark text. Under a
    // white label a colour passes at a luminance of 0.30 or less: 1.05 / 0.35 = 3.
    const engine::Color label = white ? DefaultRoulettes::kDarkText : engine::Color::White();
    EXPECT_GE(Contrast(c, label), 3.0) << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(DefaultRoulettesTest, RowsPastThePaletteStartAgainAtTheSecondColour) {
  // The red channel holds each colour's index, so a wrong pick shows its number.
  const std::vector<engine::Color> six = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  const struct {
    int id;
    float index;
  } cases[] = {{0, 0}, {5, 5}, {6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 0}, {12, 1}};
  for (const auto& c : cases) EXPECT_EQ(DefaultRoulettes::RowColor(c.id, six).r, c.index) << "row " << c.id;

  const auto& palette = DefaultRoulettes::Palette();
  for (int id = 0; id < 10; ++id)
    EXPECT_EQ(DefaultRoulettes::RowColor(id, palette), palette[static_cast<std::size_t>(id)]) << "ten rows, ten colours";
  // An empty palette and a negative row both fall back to white instead of indexing.
  EXPECT_EQ(DefaultRoulettes::RowColor(3, {}), DefaultRoulettes::kWhite);
  EXPECT_EQ(DefaultRoulettes::RowColor(-1, six), DefaultRoulettes::kWhite);
}

}  // namespace
