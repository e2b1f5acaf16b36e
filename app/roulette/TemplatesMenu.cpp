/*
 * Shows the user's wheels as a list of views made from one prefab, and builds that list from
 * scratch rather than patching it: on enabling, on the ROULETTE_DELETED message and after a
 * confirmed revert. The wheels come from the LiveRouletteSet subsystem, the current one from the
 * id that RouletteUtils stores. A tap on the revert button only opens a dialog; its first handler
 * leads to ConfirmRevertAll, which replaces and saves the set before the list is built again.
 */
#include "app/roulette/TemplatesMenu.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/dialogs/DialogsContainer.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteTemplate.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"

namespace app {

void TemplatesMenu::Start() {
  if (engine::Button* revert = _revertAll.get()) revert->onClick.Connect(this, &TemplatesMenu::RevertAll);
}

void TemplatesMenu::OnEnable() {
  // The message is heard only while the menu is enabled, so this rebuild picks up whatever changed
  // in the meantime.
  UpdateElements();
  library::Messenger::AddListener(Messages::ROULETTE_DELETED, this, &TemplatesMenu::UpdateElements);
}

void TemplatesMenu::OnDisable() {
  library::Messenger::RemoveListener(Messages::ROULETTE_DELETED, this, &TemplatesMenu::UpdateElements);
}

void TemplatesMenu::UpdateElements() {
  for (const auto& view : _templates) {
    if (RouletteTemplate* old = view.get()) {
      // Hiding first takes the old view off the list at once, whenever Destroy gets to remove it.
      old->gameObject()->SetActive(false);
      scene().Destroy(old->gameObject());
    }
  }
  _templates.clear();

  const RouletteVariants& set = engine().Subsystem<LiveRouletteSet>().wheels;
  // A stored id past the end names the last wheel, as on the roulette tool.
  const int current = set.ResolveId(RouletteUtils::GetLastRouletteId());
  engine::GameObject* parent = _templatesParent.get() ? _templatesParent->gameObject() : gameObject();
  for (int i = 0; i < set.GetRouletteCount(); ++i) {
    engine::GameObject* object = scene().Instantiate(_rouletteListPrefab, parent);
    auto* view = object ? object->GetComponent<RouletteTemplate>() : nullptr;
    // Each row uses the same prefab, so one failure ends the loop instead of logging once per
    // wheel.
    if (!view) {
      engine::Log::Error("[TemplatesMenu] no list: the template \"" + _rouletteListPrefab + "\" makes no view");
      if (object) scene().Destroy(object);
      break;
    }
    object->SetName("RouletteTemplate[" + std::to_string(i) + "]");
    object->SetActive(true);
    _templates.emplace_back(view);
    const std::string& name = set.GetRoulette(i).GetRouletteName();
    // The built-in set decides whether the name is shown as a term, so a user's wheel named
    // exactly like a built-in wheel or row counts as one too.
    view->CreateTemplateView(name, i, _defaultSetup.ContainsTerm(name));
    view->SetCurrent(i == current);
  }
  if (engine::GameObject* empty = _emptyText.get()) empty->SetActive(set.GetRouletteCount() == 0);
}

void TemplatesMenu::RevertAll() {
  auto* container = scene().FindObjectOfType<DialogsContainer>();
  if (!container) {
    engine::Log::Warning("[TemplatesMenu] no dialogs container to ask before reverting all wheels; nothing reverted");
    return;
  }
  // The answer comes later, when this menu may be gone; the handler asks the Ref then and reverts
  // nothing if it is empty.
  engine::Ref<TemplatesMenu> self(this);
  container->ShowTwoButtonsDialog("roulette_revert_title", "roulette_revert_message",
                                  ActionHandler::Keyed(this,
                                                       [self] {
                                                         if (TemplatesMenu* menu = self.get()) menu->ConfirmRevertAll();
                                                       }),
                                  ActionHandler());
}

void TemplatesMenu::ConfirmRevertAll() {
  // This also stores id 0 as the last wheel, so the rebuild after it marks the first one as
  // current.
  RouletteUtils::RevertAll(engine().Subsystem<LiveRouletteSet>().wheels, _defaultSetup);
  UpdateElements();
}

}  // namespace app
