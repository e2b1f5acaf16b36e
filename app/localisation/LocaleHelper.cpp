/*
 * Chooses one of the configured locales and answers text lookups in it. Awake and SetLocale both
 * end in ApplyLocale, which settles on a key and hands it to the text helper; the next and
 * previous methods only name a neighbour in the configured order and change nothing. Until a text
 * helper exists, GetText gives back the key itself.
 */
#include "app/localisation/LocaleHelper.hpp"

#include <algorithm>

#include "app/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

void LocaleHelper::Awake() {
  if (const Context* context = gameObject()->GetComponent<Context>(); context && context->Redundant()) return;
  _textHelper = std::make_unique<TextHelper>();
  ApplyLocale(engine().preferences().GetString(PrefName, ""));
}

void LocaleHelper::SetLocale(const std::string& localeKey) {
  // The key is stored as given; ApplyLocale is what checks it against the list, at this call and
  // again when Awake reads it back.
  engine().preferences().SetString(PrefName, localeKey);
  ApplyLocale(localeKey);
}

void LocaleHelper::ApplyLocale(const std::string& localeKey) {
  const bool known = std::any_of(_localeItems.begin(), _localeItems.end(),
                                 [&](const LocaleItem& item) { return item.localeKey == localeKey; });
  _localeKey = known ? localeKey : GetDefaultLocaleKey();
  // Needed when SetLocale runs before Awake has made one.
  if (!_textHelper) _textHelper = std::make_unique<TextHelper>();
  _textHelper->SetLocale(_localeKey);
}

std::string LocaleHelper::GetDefaultLocaleKey() const {
  if (_localeItems.empty()) {
    engine::Log::Warning("[LocaleHelper] no locales are configured");
    return "";
  }
  const std::string& language = engine().device().language;
  for (const LocaleItem& item : _localeItems) {
    const auto& languages = item.localeLanguages;
    if (std::find(languages.begin(), languages.end(), language) != languages.end()) return item.localeKey;
  }
  return _localeItems.front().localeKey;
}

int LocaleHelper::IndexOfCurrent() const {
  for (std::size_t i = 0; i < _localeItems.size(); ++i)
    if (_localeItems[i].localeKey == _localeKey) return static_cast<int>(i);
  return -1;
}

std::string LocaleHelper::GetNextLocale() const {
  if (_localeItems.empty()) return _localeKey;
  const int count = static_cast<int>(_localeItems.size());
  // An unknown current key has index -1 and leads to the first locale; with three locales the
  // last, 2, wraps to 3 % 3 = 0.
  return _localeItems[static_cast<std::size_t>((IndexOfCurrent() + 1) % count)].localeKey;
}

std::string LocaleHelper::GetPrevLocale() const {
  if (_localeItems.empty()) return _localeKey;
  const int count = static_cast<int>(_localeItems.size());
  const int i = IndexOfCurrent() - 1;
  // Both index 0 and an unknown key come out below zero and lead to the last locale.
  return i < 0 ? _localeItems.back().localeKey : _localeItems[static_cast<std::size_t>(i % count)].localeKey;
}

std::string LocaleHelper::GetText(const std::string& key) const {
  return _textHelper ? _textHelper->GetText(key) : key;
}

std::vector<std::string> LocaleHelper::GetText(const std::vector<std::string>& keys) const {
  return _textHelper ? _textHelper->GetText(keys) : keys;
}

}  // namespace app
