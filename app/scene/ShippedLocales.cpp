#include "app/scene/ShippedLocales.hpp"

namespace app {

std::vector<LocaleItem> ShippedLocales() {
  // Russian is also the language most readers of Ukrainian, Belarusian and
  // Kazakh devices read best among the shipped ones.
  return {
      {"en", {"English"}},
      {"ru", {"Russian", "Ukrainian", "Belarusian", "Kazakh"}},
      {"de", {"German"}},
      {"es", {"Spanish", "Catalan"}},
      {"fr", {"French"}},
      {"pt", {"Portuguese"}},
  };
}

}  // namespace app
