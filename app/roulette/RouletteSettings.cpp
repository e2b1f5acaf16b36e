#include "app/roulette/RouletteSettings.hpp"

#include <string>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/roulette/RouletteCreateMenu.hpp"
#include "app/roulette/WheelElimination.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {

void RouletteSettings::Start() {
  Dialog::Start();
  if (engine::Button* templates = _templatesButton.get())
    templates->onClick.Connect(this, &RouletteSettings::ShowTemplates);
  if (engine::Button* back = _backButton.get()) back->onClick.Connect(this, &RouletteSettings::ShowCreateNew);
  if (engine::Button* bringBack = _bringBackButton.get())
    bringBack->onClick.Connect(this, &RouletteSettings::BringAllBack);
  if (engine::Toggle* remove = _removeWinnerToggle.get()) {
    remove->SetIsOnWithoutNotify(WheelElimination::IsOn(engine().preferences()));
    remove->onValueChanged.Connect(this, &RouletteSettings::SetRemoveWinner);
  }
  if (engine::GameObject* editor = _newRouletteMenu.get()) editor->SetActive(true);
}

void RouletteSettings::OnEnable() {
  Dialog::OnEnable();
  library::Messenger::AddListener(Messages::REBUILD_ROULETTE, this, &RouletteSettings::Rebuilt);
  library::Messenger::AddListener(Messages::EDIT_ROULETTE, this, &RouletteSettings::EditRoulette);
}

void RouletteSettings::OnDisable() {
  library::Messenger::RemoveListener(Messages::REBUILD_ROULETTE, this, &RouletteSettings::Rebuilt);
  library::Messenger::RemoveListener(Messages::EDIT_ROULETTE, this, &RouletteSettings::EditRoulette);
  // The panels went inactive before this object (children first), so the
  // editor has already kept or dropped its wheel: the wheel shows the result.
  library::Messenger::Broadcast(Messages::REBUILD_ROULETTE);
  Dialog::OnDisable();
}

void RouletteSettings::Rebuilt() { Hide(); }

void RouletteSettings::SetRemoveWinner(bool on) {
  WheelElimination::SetOn(engine().preferences(), on);
  // Off means every row takes part again, from the wheel's rebuild at closing.
  if (!on) engine().Subsystem<WheelElimination>().BringAllBack();
}

void RouletteSettings::BringAllBack() {
  engine().Subsystem<WheelElimination>().BringAllBack();
  Hide();
}

void RouletteSettings::ShowCreateNew() {
  if (engine::GameObject* editor = _newRouletteMenu.get()) editor->SetActive(true);
  if (engine::GameObject* templates = _templatesMenu.get()) templates->SetActive(false);
}

void RouletteSettings::ShowTemplates() {
  // The editor closes first, so the list shows the set as its closing left it.
  if (engine::GameObject* editor = _newRouletteMenu.get()) editor->SetActive(false);
  if (engine::GameObject* templates = _templatesMenu.get()) templates->SetActive(true);
}

void RouletteSettings::EditRoulette(library::Bundle& bundle) {
  const int* id = nullptr;
  try {
    id = bundle.Find<int>("id");
  } catch (const std::bad_any_cast&) {
  }
  if (!id) {
    engine::Log::Error("[RouletteSettings] EDIT_ROULETTE without an int \"id\"");
    return;
  }
  engine::GameObject* panel = _newRouletteMenu.get();
  auto* editor = panel ? panel->GetComponent<RouletteCreateMenu>() : nullptr;
  if (!editor) return;
  // Closed first when it is somehow open, so its wheel is settled before another is opened.
  panel->SetActive(false);
  editor->EditExisting(*id);
  ShowCreateNew();
}

}  // namespace app
