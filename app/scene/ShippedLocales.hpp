#pragma once
#include <vector>

#include "app/localisation/LocaleItem.hpp"

namespace app {

// The locales of the app's text tables, in cycling order; the first is the
// fallback for a device language none of them lists.
std::vector<LocaleItem> ShippedLocales();

}  // namespace app
