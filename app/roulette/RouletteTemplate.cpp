/*
 * Shows one wheel in the list and turns its buttons into actions on the wheel whose index
 * CreateTemplateView stored. Choosing and editing go out over the bus, while deleting changes the
 * shared wheel set directly and then announces it.
 */
#include "app/roulette/RouletteTemplate.hpp"

#include "app/core/Bundle.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace app {

void RouletteTemplate::Start() {
  // Bound once here rather than in CreateTemplateView, which a list may call again.
  if (engine::Button* body = _choosePart.get()) body->onClick.Connect(this, &RouletteTemplate::ChooseRoulette);
  if (engine::Button* edit = _editBtn.get()) edit->onClick.Connect(this, &RouletteTemplate::EditTemplate);
  if (engine::Button* del = _deleteBtn.get()) del->onClick.Connect(this, &RouletteTemplate::DeleteTemplate);
}

void RouletteTemplate::CreateTemplateView(const std::string& title, int id, bool term) {
  // Stored before the label check, so the buttons act on the right wheel even without a name
  // label.
  _id = id;
  engine::Localize* localize = _name.get();
  if (!localize) return;
  if (term) {
    localize->SetTerm(title);
  } else {
    localize->SetTerm({});  // the user's own name: no language change may overwrite it
    if (auto* label = localize->gameObject()->GetComponent<engine::Text>()) label->SetText(title);
  }
}

void RouletteTemplate::SetCurrent(bool current) {
  if (engine::GameObject* mark = _currentMark.get()) mark->SetActive(current);
}

void RouletteTemplate::ChooseRoulette() {
  // The choice is recorded before the broadcast, so listeners that rebuild can already read it.
  RouletteUtils::SetLastRouletteId(_id);
  library::Messenger::Broadcast(Messages::REBUILD_ROULETTE);
}

void RouletteTemplate::EditTemplate() {
  // RouletteSettings looks up "id" as an int and ignores the request otherwise.
  library::Messenger::Broadcast(Messages::EDIT_ROULETTE, library::Bundle().Set("id", _id));
}

void RouletteTemplate::DeleteTemplate() {
  RouletteVariants& set = engine().Subsystem<LiveRouletteSet>().wheels;
  // The set may have shrunk since this view got its index.
  if (_id < 0 || _id >= set.GetRouletteCount()) return;
  set.DeleteVariant(_id);
  RouletteUtils::SaveChanges(set);
  library::Messenger::Broadcast(Messages::ROULETTE_DELETED);
}

}  // namespace app
