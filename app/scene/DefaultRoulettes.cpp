/*
 * Builds the built-in wheels from lists of terms, colouring each row by its position through the
 * shared palette. Row order therefore decides the colours: moving a row within a wheel recolours
 * it.
 */
#include "app/scene/DefaultRoulettes.hpp"

#include "app/localisation/Term.hpp"

namespace app {
namespace {

// The index restarts at 0 for each wheel, so a two-row wheel is red and blue, and the sixth row of
// a longer one is white.
RouletteSetup Wheel(const char* name, std::vector<const char*> rows) {
  std::vector<RouletteElementContent> contents;
  const auto& palette = DefaultRoulettes::Palette();
  for (std::size_t i = 0; i < rows.size(); ++i)
    contents.emplace_back(rows[i], DefaultRoulettes::RowColor(static_cast<int>(i), palette));
  return RouletteSetup(name, std::move(contents));
}

}  // namespace

const std::vector<engine::Color>& DefaultRoulettes::Palette() {
  // Made once, on the first call, so the returned reference stays valid afterwards. Reordering
  // entries recolours the built-in rows.
  static const std::vector<engine::Color> palette = {
      engine::Color::Bytes(229, 57, 53),   // red
      engine::Color::Bytes(30, 136, 229),  // blue
      engine::Color::Bytes(67, 160, 71),   // green
      engine::Color::Bytes(142, 36, 170),  // purple
      engine::Color::Bytes(244, 81, 30),   // deep orange
      kWhite,
      engine::Color::Bytes(0, 137, 123),   // teal
      engine::Color::Bytes(57, 73, 171),   // indigo
      engine::Color::Bytes(216, 27, 96),   // pink
      engine::Color::Bytes(109, 76, 65),   // brown
  };
  return palette;
}

engine::Color DefaultRoulettes::RowColor(int id, const std::vector<engine::Color>& palette) {
  const int size = static_cast<int>(palette.size());
  // Returns before the modulo below, which would divide by zero on an empty palette.
  if (size == 0 || id < 0) return kWhite;
  // With ten colours, id 9 gives brown from its own entry, id 10 gives blue (index 1), and id 19
  // wraps to red (index 0).
  if (id <= size - 1) return palette[static_cast<std::size_t>(id)];
  // (id mod size) + 1 is one past the end for the last index of each round;
  // that one wraps to the first colour rather than reading outside.
  return palette[static_cast<std::size_t>((id % size + 1) % size)];
}

RouletteVariants DefaultRoulettes::Wheels() {
  // Built anew on each call. No wheel here has more than six rows, so none reaches the wrap in
  // RowColor.
  return RouletteVariants({
      Wheel(Term("roulette_wheel_yes_no"), {Term("roulette_yes"), Term("roulette_no")}),
      Wheel(Term("roulette_wheel_truth_dare"), {Term("roulette_truth"), Term("roulette_dare")}),
      Wheel(Term("roulette_wheel_food"),
            {Term("roulette_food_pizza"), Term("roulette_food_sushi"), Term("roulette_food_burgers"),
             Term("roulette_food_pasta"), Term("roulette_food_salad"), Term("roulette_food_soup")}),
      Wheel(Term("roulette_wheel_weekend"),
            {Term("roulette_weekend_cinema"), Term("roulette_weekend_park"), Term("roulette_weekend_friends"),
             Term("roulette_weekend_games"), Term("roulette_weekend_trip"), Term("roulette_weekend_sleep")}),
      Wheel(Term("roulette_wheel_dice"),
            {Term("roulette_dice_1"), Term("roulette_dice_2"), Term("roulette_dice_3"), Term("roulette_dice_4"),
             Term("roulette_dice_5"), Term("roulette_dice_6")}),
      Wheel(Term("roulette_wheel_first"),
            {Term("roulette_first_youngest"), Term("roulette_first_oldest"), Term("roulette_first_tallest"),
             Term("roulette_first_loser")}),
  });
}

}  // namespace app
