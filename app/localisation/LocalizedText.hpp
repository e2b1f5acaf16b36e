#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/localisation/TextItem.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
}

namespace app {

// Fills the text field on its object from the app's text tables: one key, a
// key with arguments, several keys joined or placed into a pattern, or an
// exact text. It remembers what it shows so the text can be built again.
class LocalizedText : public engine::Component {
 public:
  explicit LocalizedText(std::string textKey = {}) : _textKey(std::move(textKey)) {}

  void SetText(const std::string& textKey);
  void SetText(const std::string& textKey, std::vector<FormatArgument> args);
  void SetMultiText(const std::string& delimiter, const std::vector<std::string>& textKeys);
  void SetMultiText(const std::string& delimiter, std::vector<TextItem> textData);
  void SetFormattedMultiText(const std::string& formattedBase, const std::vector<std::string>& textKeys);
  void SetFormattedMultiText(const std::string& formattedBase, std::vector<TextItem> textData);
  void SetExactText(const std::string& text);
  void ReloadText();
  void SetColor(const engine::Color& color);

 protected:
  void Awake() override;
  void Start() override;
  virtual void SetTextInView(const std::string& text);
  void UpdateText();

 private:
  static std::vector<TextItem> ItemsOf(const std::vector<std::string>& keys);
  static std::string TextOf(const TextItem& item);
  void Set(std::optional<std::string> formattedBase, std::string delimiter, std::vector<TextItem> items);
  engine::Text* Field();

  std::string _textKey;
  engine::Ref<engine::Text> _text;
  bool _initialized = false;
  bool _enabled = true;
  std::string _delimiter;
  std::string _exactText;
  std::optional<std::string> _formattedBase;
  std::vector<TextItem> _textKeyArgsPairList;
  bool _textApplied = false;
};

}  // namespace app
