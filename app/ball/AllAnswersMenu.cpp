#include "app/ball/AllAnswersMenu.hpp"

#include <algorithm>

#include "app/ball/AnswerTextField.hpp"
#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"

namespace app {

BallAnswerSetup& AllAnswersMenu::SetupAnswers() const { return engine().Subsystem<LiveAnswerSet>().answers; }

void AllAnswersMenu::Start() {
  const auto onClick = [this](const engine::Ref<engine::Button>& button, void (AllAnswersMenu::*action)()) {
    if (engine::Button* b = button.get()) b->onClick.Connect(this, action);
  };
  onClick(_okButton, &AllAnswersMenu::CloseAllAnswersMenu);
  onClick(_addAnswer, &AllAnswersMenu::AddAnswer);
  onClick(_resetButton, &AllAnswersMenu::ResetToDefaultAnswers);
}

void AllAnswersMenu::OnEnable() { LoadContent(); }

void AllAnswersMenu::LoadContent() {
  for (const auto& row : elementsInContent) {
    if (engine::GameObject* object = row.get()) {
      // Gone from view and from taps now; the object itself goes at the end of the frame.
      object->SetActive(false);
      scene().Destroy(object);
    }
  }
  elementsInContent.clear();

  engine::GameObject* parent = _elementsParent.get() ? _elementsParent->gameObject() : gameObject();
  const BallAnswerSetup& answers = SetupAnswers();
  const int count = static_cast<int>(answers.GetAnswersContent().size());
  bool warned = false;
  for (_curId = 0; _curId < count; ++_curId) {
    engine::GameObject* row = scene().Instantiate(_elementFieldPrefab, parent);
    if (!row) {
      if (!warned)
        engine::Log::Error("[AllAnswersMenu] no rows: the template \"" + _elementFieldPrefab + "\" is missing");
      warned = true;
      continue;
    }
    row->SetName("AnswerTextField[" + std::to_string(_curId) + "]");
    row->SetActive(true);
    elementsInContent.emplace_back(row);
    if (auto* field = row->GetComponent<AnswerTextField>())
      field->SetParams(_curId, answers.GetAnswerActive(_curId), answers.GetAnswerText(_curId));
  }
  const auto& content = answers.GetAnswersContent();
  _curElementsActiveCount = static_cast<std::int32_t>(
      std::count_if(content.begin(), content.end(), [](const AnswerElementContent& a) { return a.Active; }));
  _curElementsCount = count;
}

void AllAnswersMenu::AddAnswer() {
  engine::InputField* field = _newAnswerField.get();
  if (!field) return;
  const std::string text = field->text();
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
  LoadContent();
  BallUtils::SaveChanges(answers);
}

void AllAnswersMenu::ToggleRow(int id, bool value) {
  BallAnswerSetup& answers = SetupAnswers();
  if (!value && answers.GetAnswerActive(id) && !CanSwitchOff()) return;  // the rows hold this limit too
  answers.SetActiveRow(id, value);
  LoadContent();
  BallUtils::SaveChanges(answers);
}

void AllAnswersMenu::ResetToDefaultAnswers() {
  BallAnswerSetup& answers = SetupAnswers();
  answers.SetDefault(_defaultAnswers);
  LoadContent();
  BallUtils::SaveChanges(answers);
}

void AllAnswersMenu::CloseAllAnswersMenu() {
  if (engine::GameObject* page = _allAnswersMenu.get()) page->SetActive(false);
  if (engine::GameObject* main = _ballsMenu.get()) main->SetActive(true);
}

}  // namespace app
