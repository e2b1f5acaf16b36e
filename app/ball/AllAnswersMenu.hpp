#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ball/AnswerElementContent.hpp"
#include "app/view/TypedListAdapter.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace app {

class BallAnswerSetup;
class OptimizedTypedListView;

// The page of all answers: one row per answer, each switched on or off or
// deleted, a field to add one and a reset to the built-in answers. Every
// change is saved at once; the rows are filled again from the set after it.
// Only the rows in view exist (the list recycles them as it scrolls), so an
// answers file of any length opens as fast as one of twenty.
class AllAnswersMenu : public engine::Component, public TypedListAdapter {
 public:
  engine::Ref<engine::Button> _addAnswer;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Button> _resetButton;
  engine::Ref<engine::InputField> _newAnswerField;
  engine::Ref<engine::GameObject> _allAnswersMenu;
  engine::Ref<engine::GameObject> _ballsMenu;
  engine::Ref<engine::Transform> _elementsParent;
  // The rows' list on `_elementsParent`; the template gives it the row to make.
  engine::Ref<OptimizedTypedListView> _list;
  std::int32_t _curId = 0;
  std::int32_t _curElementsActiveCount = 0;
  std::int32_t _curElementsCount = 0;
  std::int32_t _maxElements = 20;
  // What the reset brings back when the ball is not on screen; the template hands it in.
  std::vector<AnswerElementContent> _defaultAnswers;

  // Called by the rows.
  void ToggleRow(int id, bool value);
  void DeleteRow(int id);

  bool CanAddText() const { return _curId < _maxElements; }
  bool CanSwitchOff() const { return _curElementsActiveCount > 2; }
  bool CanDelete() const { return _curElementsCount > 2; }

  // The rows that exist now, in the order of their answers.
  std::vector<engine::Ref<engine::GameObject>> RowsInView() const;

  // Filling the list.
  int GetItemsCount() override;
  int GetViewTypeNumber(int) override { return 0; }
  void SetupView(int position, int type, engine::GameObject* itemObject) override;
  void RecycleView(int position, int type, engine::GameObject* itemObject) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  BallAnswerSetup& SetupAnswers() const;
  void LoadContent();
  void AddAnswer();
  void ResetToDefaultAnswers();
  void CloseAllAnswersMenu();
};

}  // namespace app
