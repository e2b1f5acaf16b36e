/*
 * Shows and edits the answers held in the engine's LiveAnswerSet, acting as the adapter of its own
 * list view. Edits share one path: change the shared set, call LoadContent to recount and refill
 * the rows, then save through BallUtils. Only counts are kept here, never a copy of the answers. A
 * row's id is its position in the set, so it should not be held across a deletion.
 */
#include "app/ball/AllAnswersMenu.hpp"

#include <algorithm>

#include "app/ball/AnswerTextField.hpp"
#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/view/OptimizedTypedListView.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace app {

// Fetched on each call and returned by reference, so every edit lands in the shared set itself.
BallAnswerSetup& AllAnswersMenu::SetupAnswers() const { return engine().Subsystem<LiveAnswerSet>().answers; }

void AllAnswersMenu::Start() {
  // A button that is not set is skipped, so the page still works with the others.
  const auto onClick = [this](const engine::Ref<engine::Button>& button, void (AllAnswersMenu::*action)()) {
    if (engine::Button* b = button.get()) b->onClick.Connect(this, action);
  };
  onClick(_okButton, &AllAnswersMenu::CloseAllAnswersMenu);
  onClick(_addAnswer, &AllAnswersMenu::AddAnswer);
  onClick(_resetButton, &AllAnswersMenu::ResetToDefaultAnswers);
}

// The answers may have changed while the page was hidden, so they are read again each time it is
// enabled.
void AllAnswersMenu::OnEnable() { LoadContent(); }

void AllAnswersMenu::LoadContent() {
  const BallAnswerSetup& answers = SetupAnswers();
  const auto& content = answers.GetAnswersContent();
  // Five answers with two switched off give 5, 5 and 3. The counts are renewed before the list is
  // checked, so they are right even on a page without a list.
  _curId = static_cast<std::int32_t>(content.size());
  _curElementsCount = _curId;
  _curElementsActiveCount = static_cast<std::int32_t>(
      std::count_if(content.begin(), content.end(), [](const AnswerElementContent& a) { return a.Active; }));
  OptimizedTypedListView* list = _list.get();
  if (!list) {
    engine::Log::Error("[AllAnswersMenu] no rows: the page has no list for them");
    return;
  }
  // Every row may show another answer now: the list fills the rows in view again.
  if (list->Adapter() != this) {
    list->SetAdapter(this);
  } else {
    list->OnItemsChanged();
  }
}

// Read from the set itself rather than from the stored count, so the list and SetupView work from
// the same size.
int AllAnswersMenu::GetItemsCount() { return static_cast<int>(SetupAnswers().GetAnswersContent().size()); }

void AllAnswersMenu::SetupView(int position, int, engine::GameObject* itemObject) {
  const BallAnswerSetup& answers = SetupAnswers();
  // A position outside the present answers leaves the row untouched instead of reading past the
  // end.
  if (!itemObject || position < 0 || position >= static_cast<int>(answers.GetAnswersContent().size())) return;
  itemObject->SetName("AnswerTextField[" + std::to_string(position) + "]");
  if (auto* field = itemObject->GetComponent<AnswerTextField>())
    field->SetParams(position, answers.GetAnswerActive(position), answers.GetAnswerText(position));
}

void AllAnswersMenu::RecycleView(int, int, engine::GameObject* itemObject) {
  // A spare row names no answer: paths and dumps find only the rows in view.
  if (itemObject) itemObject->SetName("AnswerTextField");
}

// Refs are returned because a row may be destroyed while the caller still holds the result.
std::vector<engine::Ref<engine::GameObject>> AllAnswersMenu::RowsInView() const {
  std::vector<engine::Ref<engine::GameObject>> rows;
  if (const OptimizedTypedListView* list = _list.get())
    for (const auto& [position, data] : list->usedItemsByPosition()) rows.push_back(data.ItemView);
  return rows;
}

void AllAnswersMenu::AddAnswer() {
  engine::InputField* field = _newAnswerField.get();
  if (!field) return;
  const std::string text = field->text();
  // A refused text stays in the field for the user to change; only an accepted one is cleared
  // below.
  if (!CanAddText() || text.empty()) return;
  BallAnswerSetup& answers = SetupAnswers();
  answers.AddNewAnswer(text);
  field->SetText("");
  LoadContent();
  BallUtils::SaveChanges(answers);
}

void AllAnswersMenu::DeleteRow(int id) {
  if (!CanDelete()) return;
  BallAnswerSetup& answers = SetupAnswers();
  // Deleting a switched-on answer under the switch-off limit would leave
  // nothing for the ball to draw.
  if (answers.GetAnswerActive(id) && !CanSwitchOff()) return;
  answers.DeleteRow(id);
  // Answers behind the deleted one can have moved to new positions, so the rows are filled again
  // before another id is used.
  LoadContent();
  BallUtils::SaveChanges(answers);
}

void AllAnswersMenu::ToggleRow(int id, bool value) {
  BallAnswerSetup& answers = SetupAnswers();
  // Only a real change from on to off meets the limit; switching on, or switching off an answer
  // that is already off, goes through.
  if (!value && answers.GetAnswerActive(id) && !CanSwitchOff()) return;  // the rows hold this limit too
  answers.SetActiveRow(id, value);
  LoadContent();
  BallUtils::SaveChanges(answers);
}

// The limits on single edits are not asked here; the reload and the save are the same as for those
// edits.
void AllAnswersMenu::ResetToDefaultAnswers() {
  BallAnswerSetup& answers = SetupAnswers();
  answers.SetDefault(_defaultAnswers);
  LoadContent();
  BallUtils::SaveChanges(answers);
}

// There is nothing to save on closing, since each edit has already saved itself. Either page may
// be missing without stopping the other from switching.
void AllAnswersMenu::CloseAllAnswersMenu() {
  if (engine::GameObject* page = _allAnswersMenu.get()) page->SetActive(false);
  if (engine::GameObject* main = _ballsMenu.get()) main->SetActive(true);
}

}  // namespace app
