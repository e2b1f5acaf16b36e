#include "app/localisation/TextHelper.hpp"

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Resources.hpp"

namespace app {

void TextHelper::SetLocale(const std::string& localeKey) {
  if (_currentLocaleKey == localeKey) return;
  engine::Log::Debug("[TextHelper] load: " + localeKey);
  _table.clear();
  const engine::Resources& resources = engine::Engine::Current().resources();
  bool complete = true;
  // A broken file costs only its own entries: the other files still load, but
  // the locale is not marked loaded, so asking for it again retries.
  for (const std::string& path : resources.ListFolder(std::string(Folder) + localeKey)) {
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
      complete = false;
      continue;
    }
    if (auto error = PropertiesUtils::Load(_table, *text)) {
      engine::Log::Error("[TextHelper] " + path + ": " + *error);
      complete = false;
    }
  }
  if (complete) _currentLocaleKey = localeKey;
}

std::string TextHelper::GetText(const std::string& key) const {
  auto it = _table.find(key);
  return it == _table.end() ? key : it->second;
}

std::vector<std::string> TextHelper::GetText(const std::vector<std::string>& keys) const {
  std::vector<std::string> texts;
  texts.reserve(keys.size());
  for (const auto& key : keys) texts.push_back(GetText(key));
  return texts;
}

}  // namespace app
