/*
 * Hands the text typed into a row field to the wheel editor and lets the field and button take
 * input while the editor reports room. The editor and the field are looked up on demand and then
 * kept, so SetEnabled also works when the editor calls it before Start has run. After a row is
 * handed over, the controls ask again for room.
 */
#include "app/roulette/AddRowElement.hpp"

#include <string>

#include "app/roulette/RouletteCreateMenu.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace app {

RouletteCreateMenu* AddRowElement::Editor() {
  // An enclosing editor wins over a search of the whole scene; a lookup that found nothing is
  // tried again at the next call.
  if (!_parent.get()) {
    RouletteCreateMenu* menu = gameObject()->GetComponentInParent<RouletteCreateMenu>();
    _parent = engine::Ref<RouletteCreateMenu>(menu ? menu : scene().FindObjectOfType<RouletteCreateMenu>());
  }
  return _parent.get();
}

engine::InputField* AddRowElement::input() {
  // The first text field on the element or among its children.
  if (!_input.get()) _input = engine::Ref<engine::InputField>(gameObject()->GetComponentInChildren<engine::InputField>(true));
  return _input.get();
}

void AddRowElement::Start() {
  if (engine::Button* add = _addButton.get()) add->onClick.Connect(this, &AddRowElement::SubmitText);
  SetEnabled();
}

void AddRowElement::SubmitText() {
  engine::InputField* field = input();
  RouletteCreateMenu* editor = Editor();
  if (!field || !editor) return;
  const std::string text = field->text();
  if (text.empty()) return;
  editor->AddText(text);
  SetEnabled();
}

void AddRowElement::SetEnabled() {
  RouletteCreateMenu* editor = Editor();
  const bool room = editor && editor->CanAddText();
  if (engine::Button* add = _addButton.get()) add->SetInteractable(room);
  if (engine::InputField* field = input()) field->SetInteractable(room);
}

}  // namespace app
