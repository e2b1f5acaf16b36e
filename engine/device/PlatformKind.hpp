/*
 * Tells the platforms apart and converts them to and from text; whatever is not Desktop counts as
 * a phone.
 */
#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Android, IOS };

constexpr bool IsPhone(PlatformKind kind) { return kind != PlatformKind::Desktop; }
std::string_view ToString(PlatformKind kind);
std::optional<PlatformKind> ParsePlatformKind(std::string_view text);

}  // namespace engine
