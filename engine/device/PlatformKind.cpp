/*
 * One table serves both directions, so a name given by ToString is read back as the same kind by
 * ParsePlatformKind.
 */
#include "engine/device/PlatformKind.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<PlatformKind, std::string_view>, 3> kNames = {{
    {PlatformKind::Desktop, "desktop"},
    {PlatformKind::Android, "android"},
    {PlatformKind::IOS, "ios"},
}};

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view ToString(PlatformKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  // Reached only by a value that has no row in the table, such as one cast from an integer.
  return "desktop";
}

std::optional<PlatformKind> ParsePlatformKind(std::string_view text) {
  for (const auto& [kind, name] : kNames)
    if (EqualsIgnoringCase(text, name)) return kind;
  return std::nullopt;
}

}  // namespace engine
