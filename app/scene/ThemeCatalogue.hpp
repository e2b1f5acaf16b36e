#pragma once
#include "app/themes/ThemesSetup.hpp"

namespace app {

// The app's theme catalogue: ten ball themes in three picker groups and four
// coin themes, each with its own art under assets/themes/.
const ThemesSetup& ThemeCatalogue();

}  // namespace app
