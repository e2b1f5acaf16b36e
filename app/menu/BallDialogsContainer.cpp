#include "app/menu/BallDialogsContainer.hpp"

#include "app/dialogs/Dialog.hpp"
#include "app/menu/ToolTable.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

// A copy that stretches with its parent fills it through zero offsets; only a
// fixed-size axis takes the parent's size. Copying the parent's own size delta
// into a stretching child would add the parent's offsets a second time.
void FillParent(engine::RectTransform& child, const engine::RectTransform& parent) {
  const engine::Vector2 parentSize = parent.size();
  engine::Vector2 size = child.sizeDelta();
  size.x = child.anchorMin().x == child.anchorMax().x ? parentSize.x : 0.0f;
  size.y = child.anchorMin().y == child.anchorMax().y ? parentSize.y : 0.0f;
  child.SetSizeDelta(size);
}

}  // namespace

Dialog* BallDialogsContainer::ShowTool(GameDialog kind) {
  const ToolRow* row = engine().Subsystem<ToolTable>().Find(kind);
  if (!row) return nullptr;
  return AsDialog(NewShowDialog(row->dialogTemplate, _mainDialogsParent.get()));
}

Dialog* BallDialogsContainer::ShowToolSettings(GameDialog kind) {
  const ToolRow* row = engine().Subsystem<ToolTable>().Find(kind);
  if (!row || row->settingsTemplate.empty()) return nullptr;
  return AsDialog(NewShowDialog(row->settingsTemplate, nullptr));
}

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
  if (rect && attachedTo) FillParent(*rect, *attachedTo);
  return copy;
}

Dialog* BallDialogsContainer::AsDialog(engine::GameObject* object) {
  return object ? object->GetComponent<Dialog>() : nullptr;
}

}  // namespace app
