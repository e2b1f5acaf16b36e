/*
 * Fills one row of the answers page and passes its taps on to the page. SetParams gives the row an
 * index, a state and a text; it keeps the first two and sends them back when its body or delete
 * button is tapped. The row does not edit the answer set itself: changes go through
 * AllAnswersMenu, and without a page a tap does nothing.
 */
#include "app/ball/AnswerTextField.hpp"

#include "app/ball/AllAnswersMenu.hpp"
#include "app/ball/BallAnswerSetup.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {

void AnswerTextField::Start() {
  // The page this row sits on; any page of the scene when the row stands alone.
  AllAnswersMenu* page = gameObject()->GetComponentInParent<AllAnswersMenu>();
  _parent = engine::Ref<AllAnswersMenu>(page ? page : scene().FindObjectOfType<AllAnswersMenu>());
  if (engine::Button* del = _deleteButton.get()) del->onClick.Connect(this, &AnswerTextField::DeleteRow);
  if (engine::Button* body = _choosePart.get()) body->onClick.Connect(this, &AnswerTextField::ToggleRow);
}

// The state is stored before CheckKeyOrNo runs, because that call also picks the marker sprite
// from `_active`.
void AnswerTextField::SetParams(int id, bool active, const std::string& text) {
  _id = id;
  _active = active;
  CheckKeyOrNo(text);
}

void AnswerTextField::CheckKeyOrNo(const std::string& answer) {
  if (engine::Localize* localize = _textLocalize.get()) {
    if (BallAnswerSetup::IsBuiltInAnswerKey(answer)) {
      localize->SetTerm(answer);
    } else {
      localize->SetTerm({});  // plain text: no language change may overwrite it
      if (auto* text = localize->gameObject()->GetComponent<engine::Text>()) text->SetText(answer);
    }
  }
  if (engine::Image* marker = _activeImage.get()) marker->SetSprite(_active ? _activeSprite : _unActiveSprite);
}

void AnswerTextField::DeleteRow() {
  if (AllAnswersMenu* page = _parent.get()) page->DeleteRow(_id);
}

void AnswerTextField::ToggleRow() {
  AllAnswersMenu* page = _parent.get();
  if (!page) return;
  // With exactly two active, CanSwitchOff is already false; switching on skips the test.
  if (_active && !page->CanSwitchOff()) return;  // at least two answers stay switched on
  _active = !_active;
  page->ToggleRow(_id, _active);
}

}  // namespace app
