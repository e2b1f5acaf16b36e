/*
 * Makes dialogs from scene templates, hands them to the base container to show, and tracks whether
 * something lies over the current tool. A request by tool kind is resolved to a template name
 * through the tool table, then the copy is instantiated, shown and sized to its parent. When the
 * base reports a new count of shown dialogs, the cover state is worked out again and a change goes
 * out on the messenger.
 */
#include "app/menu/BallDialogsContainer.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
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
  // With a 400 by 300 parent, a child anchored 0 to 1 in x and 0.5 to 0.5 in y gets a size delta
  // of (0, 300).
  size.x = child.anchorMin().x == child.anchorMax().x ? parentSize.x : 0.0f;
  size.y = child.anchorMin().y == child.anchorMax().y ? parentSize.y : 0.0f;
  child.SetSizeDelta(size);
}

}  // namespace

void BallDialogsContainer::Awake() {
  DialogsContainer::Awake();
  // The listener holds a Ref instead of a bare this, so a count that arrives after the component
  // is gone is ignored.
  engine::Ref<BallDialogsContainer> self(this);
  AddCountChangeListener([self](std::int32_t count) {
    if (BallDialogsContainer* container = self.get()) container->UpdateCovered(count);
  });
  library::Messenger::AddListener(Messages::TOOL_COVER_ASKED, this, &BallDialogsContainer::AnswerCoverAsked);
}

void BallDialogsContainer::OnDestroy() {
  library::Messenger::RemoveListener(Messages::TOOL_COVER_ASKED, this, &BallDialogsContainer::AnswerCoverAsked);
}

// Stays silent while the tool is uncovered; TOOL_UNCOVERED is sent on a change alone.
void BallDialogsContainer::AnswerCoverAsked() {
  if (_toolCovered) library::Messenger::Broadcast(Messages::TOOL_COVERED);
}

std::int32_t BallDialogsContainer::ShownTools() const {
  const engine::RectTransform* area = _mainDialogsParent.get();
  if (!area) return 0;
  std::int32_t shown = 0;
  // Looks at direct children alone; those without a Dialog, or with a hidden one, do not count.
  for (engine::GameObject* child : area->gameObject()->children()) {
    const Dialog* dialog = child->GetComponent<Dialog>();
    if (dialog && dialog->Visible()) ++shown;
  }
  return shown;
}

void BallDialogsContainer::UpdateCovered(std::int32_t shownDialogs) {
  // Two shown dialogs with one under the tools area give 2 > 1, covered; closing the upper one
  // gives 1 > 1, uncovered.
  const bool covered = shownDialogs > ShownTools();
  if (covered == _toolCovered) return;
  _toolCovered = covered;
  library::Messenger::Broadcast(covered ? Messages::TOOL_COVERED : Messages::TOOL_UNCOVERED);
}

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
  // The fallback parent decides where the copy is made; ShowDialog still gets the caller's null.
  engine::RectTransform* parent = newParent ? newParent : _mainDialogsParent.get();
  engine::GameObject* copy = scene().Instantiate(templateName, parent ? parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  ShowDialog(copy, newParent);
  auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
  // The parent is read back from the copy after ShowDialog, which may have moved it.
  auto* attachedTo = copy->parent() ? dynamic_cast<engine::RectTransform*>(copy->parent()->transform()) : nullptr;
  if (rect && attachedTo) FillParent(*rect, *attachedTo);
  return copy;
}

Dialog* BallDialogsContainer::AsDialog(engine::GameObject* object) {
  return object ? object->GetComponent<Dialog>() : nullptr;
}

}  // namespace app
