/*
 * Converts theme identifiers to and from their text names through one table. A new enumerator
 * needs a row in it and a larger array size, or ToName falls back to its number and
 * ParsePurchaseName cannot find it.
 */
#include "app/themes/PurchaseName.hpp"

#include <array>
#include <utility>

namespace app {
namespace {

constexpr std::array<std::pair<PurchaseName, const char*>, 15> kNames = {{
    {PurchaseName::Ball_Regular, "Ball_Regular"},   {PurchaseName::Ball_Cooper, "Ball_Cooper"},
    {PurchaseName::Ball_Soil, "Ball_Soil"},         {PurchaseName::Ball_Lava, "Ball_Lava"},
    {PurchaseName::Ball_Tree, "Ball_Tree"},         {PurchaseName::Ball_Cabbage, "Ball_Cabbage"},
    {PurchaseName::Ball_Ice, "Ball_Ice"},           {PurchaseName::Ball_Honey, "Ball_Honey"},
    {PurchaseName::Ball_Fluffy, "Ball_Fluffy"},     {PurchaseName::Ball_Bobbles, "Ball_Bobbles"},
    {PurchaseName::Coin_Brevanto, "Coin_Brevanto"}, {PurchaseName::Coin_Star, "Coin_Star"},
    {PurchaseName::Coin_Pirate, "Coin_Pirate"},     {PurchaseName::Coin_Crown, "Coin_Crown"},
    {PurchaseName::NONE, "NONE"},
}};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string ToName(PurchaseName name) {
  for (const auto& [value, text] : kNames)
    if (value == name) return text;
  // A value outside the table, say 20, becomes "20", which ParsePurchaseName does not turn back.
  return std::to_string(static_cast<std::int32_t>(name));
}

std::optional<PurchaseName> ParsePurchaseName(std::string_view text) {
  // The text "none" yields the value NONE, which is different from the empty result for an unknown
  // name.
  for (const auto& [value, name] : kNames)
    if (EqualIgnoringCase(text, name)) return value;
  return std::nullopt;
}

bool IsCoinTheme(PurchaseName name) {
  const auto value = static_cast<std::int32_t>(name);
  return value >= 12 && value <= 15;
}

}  // namespace app
