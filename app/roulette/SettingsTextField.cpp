#include "app/roulette/SettingsTextField.hpp"

#include "app/roulette/RouletteCreateMenu.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

const engine::Color kOnText = engine::Color::White();
const engine::Color kOffText(0.5f, 0.5f, 0.5f, 1);

}  // namespace

RouletteCreateMenu* SettingsTextField::Editor() {
  if (!_parent.get()) {
    // The editor this row sits in; any editor of the scene when the row stands alone.
    RouletteCreateMenu* menu = gameObject()->GetComponentInParent<RouletteCreateMenu>();
    _parent = engine::Ref<RouletteCreateMenu>(menu ? menu : scene().FindObjectOfType<RouletteCreateMenu>());
  }
  return _parent.get();
}

void SettingsTextField::Start() {
  Editor();
  if (engine::Button* del = _deleteButton.get()) del->onClick.Connect(this, &SettingsTextField::DeleteRow);
  if (engine::Button* body = _choosePart.get()) body->onClick.Connect(this, &SettingsTextField::ToggleRow);
}

void SettingsTextField::SetId(int id, bool active, const std::string& text, bool term) {
  _id = id;
  _active = active;
  if (engine::Localize* localize = _text.get()) {
    if (term) {
      localize->SetTerm(text);
    } else {
      localize->SetTerm({});  // the user's own words: no language change may overwrite them
      if (auto* label = localize->gameObject()->GetComponent<engine::Text>()) label->SetText(text);
    }
  }
  ShowState();
}

void SettingsTextField::ShowState() {
  if (engine::Image* marker = _activeImage.get()) marker->SetSprite(_active ? _activeSprite : _unActiveSprite);
  // The same grey for a row built switched off as for one just switched off.
  if (engine::Localize* localize = _text.get())
    if (auto* label = localize->gameObject()->GetComponent<engine::Text>()) label->SetColor(_active ? kOnText : kOffText);
}

void SettingsTextField::ToggleRow() {
  RouletteCreateMenu* editor = Editor();
  if (!editor) return;
  if (_active && !editor->CanSwitchOff()) return;  // two rows stay on
  _active = !_active;
  ShowState();
  editor->ToggleRow(_id, _active);
}

void SettingsTextField::DeleteRow() {
  if (RouletteCreateMenu* editor = Editor()) editor->DeleteRow(_id);
}

}  // namespace app
