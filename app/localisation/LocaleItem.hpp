#pragma once
#include <string>
#include <vector>

namespace app {

// One supported locale of the app's text tables, and the device languages
// (by English name, as the device reports them) it is the default for.
struct LocaleItem {
  std::string localeKey;
  std::vector<std::string> localeLanguages;
};

}  // namespace app
