#pragma once
#include <vector>

#include "app/roulette/RouletteVariants.hpp"
#include "engine/math/Color.hpp"

namespace app {

// The wheels that come with the app and the palette new rows take their
// colours from. Every name and row text of the built-in set is a term of the
// localisation package, so these texts show translated wherever they appear.
class DefaultRoulettes {
 public:
  // The built-in set: the seed of the user's set and the source of the term rule.
  static RouletteVariants Wheels();

  // Saturated colours that carry white labels, and white, which carries dark ones.
  static const std::vector<engine::Color>& Palette();
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  // Labels on white sectors.
  static constexpr engine::Color kDarkText{0.13f, 0.13f, 0.16f, 1};

  // The colour of the row at `id`: its own palette entry while there is one;
  // past the palette's end the count starts again at the second colour
  // ((id mod size) + 1), as wheels made before have it. An empty palette or
  // a negative id gives white.
  static engine::Color RowColor(int id, const std::vector<engine::Color>& palette);
};

}  // namespace app
