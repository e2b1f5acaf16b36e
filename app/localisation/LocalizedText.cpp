/*
 * Builds the shown string from remembered inputs and writes it to the object's text field. The
 * text setters fill the state, through Set or, for an exact text, directly, and UpdateText does
 * the building, so ReloadText can repeat it with the locale then current. _enabled tells keyed
 * text from exact text, and _textApplied records that a text has been built, which keeps Start
 * from overwriting one set earlier with the component's own key.
 */
#include "app/localisation/LocalizedText.hpp"

#include "app/core/Context.hpp"
#include "app/localisation/CompositeFormat.hpp"
#include "app/localisation/LocaleHelper.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace app {

void LocalizedText::Awake() { Field(); }

void LocalizedText::Start() {
  if (!_textApplied && _enabled) SetText(_textKey);
}

engine::Text* LocalizedText::Field() {
  // The flag is set even when no Text is found, so the search runs once and a field added later
  // goes unnoticed.
  if (!_initialized) {
    _initialized = true;
    _text = gameObject()->GetComponent<engine::Text>();
  }
  return _text.get();
}

std::vector<TextItem> LocalizedText::ItemsOf(const std::vector<std::string>& keys) {
  std::vector<TextItem> items;
  items.reserve(keys.size());
  for (const auto& key : keys) items.push_back({key, std::nullopt});
  return items;
}

std::string LocalizedText::TextOf(const TextItem& item) {
  if (item.key.empty()) return {};
  const LocaleHelper* locale = Context::LocaleHelper();
  const std::string text = locale ? locale->GetText(item.key) : item.key;
  // Only an item with arguments is formatted: without them braces stay as written, while even an
  // empty list turns {{ into {.
  return item.args ? CompositeFormat::Format(text, *item.args) : text;
}

void LocalizedText::Set(std::optional<std::string> formattedBase, std::string delimiter, std::vector<TextItem> items) {
  _enabled = true;
  _formattedBase = std::move(formattedBase);
  _delimiter = std::move(delimiter);
  _textKeyArgsPairList = std::move(items);
  UpdateText();
}

// An empty base sends UpdateText down the joining branch, where a single item stands alone.
void LocalizedText::SetText(const std::string& textKey) { Set(std::string(), "", {{textKey, std::nullopt}}); }

void LocalizedText::SetText(const std::string& textKey, std::vector<FormatArgument> args) {
  Set(std::string(), "", {{textKey, std::move(args)}});
}

void LocalizedText::SetMultiText(const std::string& delimiter, const std::vector<std::string>& textKeys) {
  Set(std::nullopt, delimiter, ItemsOf(textKeys));
}

void LocalizedText::SetMultiText(const std::string& delimiter, std::vector<TextItem> textData) {
  Set(std::nullopt, delimiter, std::move(textData));
}

void LocalizedText::SetFormattedMultiText(const std::string& formattedBase, const std::vector<std::string>& textKeys) {
  Set(formattedBase, "", ItemsOf(textKeys));
}

void LocalizedText::SetFormattedMultiText(const std::string& formattedBase, std::vector<TextItem> textData) {
  Set(formattedBase, "", std::move(textData));
}

void LocalizedText::SetExactText(const std::string& text) {
  _enabled = false;
  _exactText = text;
  UpdateText();
}

void LocalizedText::ReloadText() {
  if (_textApplied) {
    UpdateText();
  } else {
    SetText(_textKey);
  }
}

void LocalizedText::UpdateText() {
  _textApplied = true;
  std::string shown;
  if (!_enabled) {
    shown = _exactText;
  } else if (!_formattedBase || _formattedBase->empty()) {
    for (std::size_t i = 0; i < _textKeyArgsPairList.size(); ++i) {
      if (i > 0) shown += _delimiter;
      shown += TextOf(_textKeyArgsPairList[i]);
    }
  } else {
    // Items are resolved first and go in as texts, so {0} takes the first item's text and number
    // formats in the base have no effect.
    std::vector<FormatArgument> texts;
    for (const auto& item : _textKeyArgsPairList) texts.emplace_back(TextOf(item));
    shown = CompositeFormat::Format(*_formattedBase, texts);
  }
  SetTextInView(shown);
}

void LocalizedText::SetTextInView(const std::string& text) {
  if (engine::Text* field = Field()) field->SetText(text);
}

void LocalizedText::SetColor(const engine::Color& color) {
  if (engine::Text* field = Field()) field->SetColor(color);
}

}  // namespace app
