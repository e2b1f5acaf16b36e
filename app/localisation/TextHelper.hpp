#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/localisation/PropertiesUtils.hpp"

namespace app {

// The app's text table of one locale: every properties file of the locale's
// resource folder merged into one key-to-text map.
class TextHelper {
 public:
  static constexpr const char* Folder = "Languages/";

  // Loads the locale's files, unless that locale is the one loaded.
  void SetLocale(const std::string& localeKey);

  // The text of a key, or the key itself when the table lacks it.
  std::string GetText(const std::string& key) const;
  std::vector<std::string> GetText(const std::vector<std::string>& keys) const;

  const std::optional<std::string>& currentLocaleKey() const { return _currentLocaleKey; }

 private:
  TextTable _table;
  std::optional<std::string> _currentLocaleKey;
};

}  // namespace app
