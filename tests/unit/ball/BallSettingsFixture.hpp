#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ball/AllAnswersMenu.hpp"
#include "app/ball/AnswerTextField.hpp"
#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallSettingsDialog.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/ball/LiveAnswerSet.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/ball/MessageCounter.hpp"

namespace test {

// A bare screen with the dialogs container and nothing else (no ball tool),
// the ball settings opened from their real template, and a small language
// table so translated rows can be told from plain ones.
class BallSettingsFixture : public AppFixture {
 public:
  using Answers = std::vector<std::pair<std::string, bool>>;

 protected:
  static constexpr const char* kScene = "BallSettingsTestScreen";

  void SetUp() override {
    engine.Subsystem<engine::Localization>().Load(
        {{"English", "en"}, {"Russian", "ru"}},
        {{"en", {{"answer_yes", "Yes"}, {"answer_no", "No"}}}, {"ru", {{"answer_yes", "Да"}, {"answer_no", "Нет"}}}});
    engine.Subsystem<engine::Localization>().SetCurrentLanguage("English");
    engine.scene().scenes().Register(kScene, [](engine::Scene& scene) {
      engine::Scene::BuildScope build(scene);
      app::UiBuilder ui(scene);
      engine::GameObject* canvas = scene.CreateObject<engine::RectTransform>("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* dialogs = ui.Stretch(canvas, "Dialogs");
      dialogs->SetTag("UiParentRect");
      ui.Stretch(canvas, "MainScreen")->AddComponent<app::BallDialogsContainer>();
    });
    ASSERT_TRUE(engine.scene().LoadSceneNow(kScene));
  }

  app::BallAnswerSetup& Live() { return engine.Subsystem<app::LiveAnswerSet>().answers; }
  void SetLive(const Answers& answers) {
    std::vector<app::AnswerElementContent> content;
    for (const auto& [text, active] : answers) content.emplace_back(text, active);
    Live().SetDefault(content);
  }
  static Answers Of(const app::BallAnswerSetup& setup) {
    Answers out;
    for (const auto& a : setup.GetAnswersContent()) out.emplace_back(a.Text, a.Active);
    return out;
  }
  // What the answers file holds; empty when there is no file.
  Answers Saved() {
    app::BallAnswerSetup loaded;
    app::BallUtils::LoadSetup(loaded);
    return Of(loaded);
  }
  bool FileSaved() const { return std::filesystem::exists(dataDir / "answers.txt"); }

  app::BallSettingsDialog* Open() {
    auto* container = engine.scene().FindObjectOfType<app::BallDialogsContainer>();
    dialog = dynamic_cast<app::BallSettingsDialog*>(container->ShowBallSettings());
    Frames(1);
    return dialog;
  }
  app::AllAnswersMenu* OpenAllAnswers() {
    if (!dialog) Open();
    dialog->_lookAllAnswers->onClick.Invoke();
    Frames(1);
    return Page();
  }
  app::AllAnswersMenu* Page() { return dialog->_allAnswersMenu->GetComponent<app::AllAnswersMenu>(); }

  // The rows in view, in the order of their answers.
  std::vector<app::AnswerTextField*> Rows() {
    std::vector<app::AnswerTextField*> rows;
    for (const auto& object : Page()->RowsInView())
      if (object.get()) rows.push_back(object->GetComponent<app::AnswerTextField>());
    return rows;
  }
  // Moves the rows' scroll area (1: top, 0: bottom) and lets the list catch up.
  void ScrollRowsTo(float vertical) {
    Page()->_elementsParent->gameObject()->GetComponentInParent<engine::ScrollRect>()->SetVerticalNormalizedPosition(
        vertical);
    Frames(1);
  }
  static std::string Shown(app::AnswerTextField* row) {
    return row->_textLocalize->gameObject()->GetComponent<engine::Text>()->text();
  }
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (auto* row : Rows()) texts.push_back(Shown(row));
    return texts;
  }
  // A tap on a row's part, then a frame for the rebuilt rows to start.
  void TapRow(int index, bool deleteButton) {
    app::AnswerTextField* row = Rows().at(static_cast<std::size_t>(index));
    (deleteButton ? row->_deleteButton : row->_choosePart)->onClick.Invoke();
    Frames(1);
  }
  static void Type(const engine::Ref<engine::InputField>& field, const std::string& text) { field->SetText(text); }

  app::BallSettingsDialog* dialog = nullptr;
};

}  // namespace test
