#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/localisation/LocaleItem.hpp"
#include "app/localisation/TextHelper.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// The app's own locale and text tables. Lives on the context's object; the
// locale is chosen once, when it comes to life, from the stored choice or the
// device language.
class LocaleHelper : public engine::Component {
 public:
  static constexpr const char* PrefName = "LocaleHelper_key";

  explicit LocaleHelper(std::vector<LocaleItem> localeItems = {}) : _localeItems(std::move(localeItems)) {}

  void SetLocale(const std::string& localeKey);
  const std::string& GetCurrentLocaleKey() const { return _localeKey; }

  std::string GetNextLocale() const;
  std::string GetNextLocaleKey() const { return GetNextLocale(); }
  std::string GetPrevLocale() const;
  std::string GetPrevLocaleKey() const { return GetPrevLocale(); }

  std::string GetText(const std::string& key) const;
  std::vector<std::string> GetText(const std::vector<std::string>& keys) const;

 protected:
  void Awake() override;

 private:
  void ApplyLocale(const std::string& localeKey);
  std::string GetDefaultLocaleKey() const;
  int IndexOfCurrent() const;

  std::vector<LocaleItem> _localeItems;
  std::string _localeKey;
  std::unique_ptr<TextHelper> _textHelper;
};

}  // namespace app
