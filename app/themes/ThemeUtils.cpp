/*
 * Stores the current and last ball and coin themes as names in the preferences and parses them
 * back on each read. A setter saves the old theme, writes the new one and only then broadcasts, so
 * listeners that read back get the new theme.
 */
#include "app/themes/ThemeUtils.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"

namespace app {
namespace {

// Called with no component at hand: the engine's preferences, which the
// app's SimpleDataHandler sits on, are there with or without the context.
std::string ReadString(const char* key) { return engine::Engine::Current().preferences().GetString(key, ""); }

void WriteString(const char* key, const std::string& value) {
  engine::Engine::Current().preferences().SetString(key, value);
}

// An empty string counts as nothing stored and gives the fallback silently; a name that does not
// parse gives it with a warning.
PurchaseName Read(const char* key, PurchaseName fallback) {
  const std::string stored = ReadString(key);
  if (stored.empty()) return fallback;
  if (auto parsed = ParsePurchaseName(stored)) return *parsed;
  engine::Log::Warning("[ThemeUtils] \"" + stored + "\" under " + key + " is no theme; using " + ToName(fallback));
  return fallback;
}

}  // namespace

void ThemeUtils::SetCurrentTheme(PurchaseName type) {
  // Must precede the next write, which overwrites the value read here. Setting the same theme
  // twice makes last and current equal.
  WriteString(kLastBallThemeKey, ToName(GetCurrentTheme()));
  WriteString(kBallThemeKey, ToName(type));
  library::Messenger::Broadcast(Messages::THEME_CHANGED);
}

PurchaseName ThemeUtils::GetCurrentTheme() { return Read(kBallThemeKey, PurchaseName::Ball_Regular); }

void ThemeUtils::SetCurrentCoinTheme(PurchaseName type) {
  WriteString(kLastCoinThemeKey, ToName(GetCurrentCoinTheme()));
  WriteString(kCoinThemeKey, ToName(type));
  library::Messenger::Broadcast(Messages::COIN_THEME_CHANGED);
}

PurchaseName ThemeUtils::GetCurrentCoinTheme() { return Read(kCoinThemeKey, PurchaseName::Coin_Brevanto); }
PurchaseName ThemeUtils::GetLastTheme() { return Read(kLastBallThemeKey, PurchaseName::Ball_Regular); }
PurchaseName ThemeUtils::GetLastCoinTheme() { return Read(kLastCoinThemeKey, PurchaseName::Coin_Brevanto); }

}  // namespace app
