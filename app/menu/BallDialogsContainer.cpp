#include "app/menu/BallDialogsContainer.hpp"

#include "app/dialogs/Dialog.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {

bool BallDialogsContainer::HasTemplate(const std::string& templateName) const {
  return scene().templates().Contains(templateName);
}

engine::GameObject* BallDialogsContainer::NewShowDialog(const std::string& templateName,
                                                        engine::RectTransform* newParent) {
  if (!HasTemplate(templateName)) {
    engine::Log::Warning("[BallDialogsContainer] there is no template \"" + templateName + "\"");
    return nullptr;
  }
  engine::RectTransform* parent = newParent ? newParent : _mainDialogsParent.get();
  engine::GameObject* copy = scene().Instantiate(templateName, parent ? parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  ShowDialog(copy, newParent);
  auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
  auto* attachedTo = copy->parent() ? dynamic_cast<engine::RectTransform*>(copy->parent()->transform()) : nullptr;
  if (rect && attachedTo) rect->SetSizeDelta(attachedTo->sizeDelta());
  return copy;
}

Dialog* BallDialogsContainer::AsDialog(engine::GameObject* object) {
  return object ? object->GetComponent<Dialog>() : nullptr;
}

}  // namespace app
