#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// A theme's identifier. Stored in preferences by name, never by number.
enum class PurchaseName : std::int32_t {
  Ball_Regular = 2,
  Ball_Cooper = 3,
  Ball_Soil = 4,
  Ball_Lava = 5,
  Ball_Tree = 6,
  Ball_Cabbage = 7,
  Ball_Ice = 8,
  Ball_Honey = 9,
  Ball_Fluffy = 10,
  Ball_Bobbles = 11,
  Coin_Brevanto = 12,
  Coin_Star = 13,
  Coin_Pirate = 14,
  Coin_Crown = 15,
  NONE = 16,
};

std::string ToName(PurchaseName name);
// The value whose name matches `text` ignoring letter case.
std::optional<PurchaseName> ParsePurchaseName(std::string_view text);
// Coin themes are exactly the values 12 to 15.
bool IsCoinTheme(PurchaseName name);

}  // namespace app
