#include "app/scene/BallSettingsTemplate.hpp"

#include "app/ball/AllAnswersMenu.hpp"
#include "app/ball/AnswerTextField.hpp"
#include "app/ball/BallSettingsDialog.hpp"
#include "app/ball/ToggleController.hpp"
#include "app/localisation/Term.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallsListSwitcher.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// The card fits a tablet's 1050 x 1400 canvas as well as a phone's 1080 x 1920.
constexpr engine::Vector2 kPanelSize{980, 1380};
constexpr float kTitleY = 610;
constexpr float kRowHeight = 110;

engine::RectTransform* RectOf(engine::GameObject* object) {
  return static_cast<engine::RectTransform*>(object->transform());
}

template <typename T>
engine::Ref<T> RefOf(T* component) {
  return engine::Ref<T>(component);
}

void TriggerToggles(UiBuilder& ui, W& w, engine::GameObject* page) {
  w.Caption(page, "TriggerCaption", {0, 505}, {880, 60}, Term("ball_trigger_title"));
  engine::GameObject* row = ui.Rect(page, "ToggleController", {0.5f, 0.5f}, {0, 420}, {900, kRowHeight});
  auto* controller = row->AddComponent<ToggleController>();
  controller->selectedColor = W::kGold;
  controller->standartColor = W::kMuted;
  engine::Text* caption = nullptr;
  controller->clickToggle = RefOf(w.ChoiceTile(row, "clickToggle", {-305, 0}, {290, kRowHeight}, "clickText",
                                               Term("ball_trigger_touch"), &caption));
  controller->clickText = RefOf(caption);
  controller->acceleToggle = RefOf(w.ChoiceTile(row, "acceleToggle", {0, 0}, {290, kRowHeight}, "acceleText",
                                                Term("ball_trigger_shake"), &caption));
  controller->acceleText = RefOf(caption);
  controller->voiceToggle = RefOf(w.ChoiceTile(row, "voiceToggle", {305, 0}, {290, kRowHeight}, "voiceText",
                                               Term("ball_trigger_voice"), &caption));
  controller->voiceText = RefOf(caption);
}

// The ball theme picker: a card between two arrows; cards slide in and out
// of the clipped window.
engine::GameObject* ThemePicker(UiBuilder& ui, W& w, engine::GameObject* page) {
  engine::GameObject* picker = ui.Rect(page, "_ballsContent", {0.5f, 0.5f}, {0, -445}, {920, 440});
  picker->AddComponent<engine::RectMask2D>();
  engine::GameObject* cards = ui.Rect(picker, "_parent", {0.5f, 0.5f}, {0, 0}, {640, 440});
  auto* switcher = picker->AddComponent<BallsListSwitcher>();
  switcher->_setup = &ThemeCatalogue();
  switcher->_type = BallType::NONE;
  switcher->_contentPrefab = "BallSelectCard";
  switcher->_parent = engine::Ref<engine::Transform>(cards->transform());
  switcher->_leftButton = RefOf(w.TextButton(picker, "_leftButton", {-400, 0}, {110, 160}, "", "\u2039"));
  switcher->_rightButton = RefOf(w.TextButton(picker, "_rightButton", {400, 0}, {110, 160}, "", "\u203A"));
  for (const auto& arrow : {switcher->_leftButton, switcher->_rightButton})
    arrow->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 80;
  return picker;
}

engine::GameObject* MainPage(UiBuilder& ui, W& w, engine::GameObject* panel, BallSettingsDialog* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_ballsMenu");
  ui.TermLabel(ui.Rect(page, "Title", {0.5f, 0.5f}, {-40, kTitleY}, {700, 110}), Term("ball_settings_title"), 62,
               W::kLight);
  TriggerToggles(ui, w, page);

  engine::Text* speak = w.Caption(page, "SpeakCaption", {-110, 300}, {640, 90}, Term("ball_settings_speak"));
  speak->alignment = engine::TextAnchor::MiddleLeft;
  speak->SetColor(W::kLight);
  dialog->_useVoiceSlider = RefOf(w.Switch(page, "_useVoiceSlider", {340, 300}));

  // Shown only in voice mode; the trigger toggles' messages switch it.
  engine::GameObject* sens = ui.Rect(page, "_sensObj", {0.5f, 0.5f}, {0, 180}, {900, 130});
  w.Caption(sens, "SensitivityCaption", {0, 35}, {880, 56}, Term("ball_settings_sensitivity"));
  dialog->_sensitivitySlider = RefOf(ui.Slider(ui.Rect(sens, "_sensitivitySlider", {0.5f, 0.5f}, {0, -30}, {760, 44}),
                                               0, 1, W::kTrack, W::kAccent, W::kLight));
  sens->SetActive(false);
  dialog->_sensObj = engine::Ref<engine::GameObject>(sens);

  dialog->_answerField =
      RefOf(w.Field(page, "_answerField", {-145, 45}, {610, kRowHeight}, Term("ball_settings_add_placeholder")));
  dialog->_answerField->characterLimit = BallSettingsTemplate::kAnswerLimit;
  dialog->_addAnswer = RefOf(w.TextButton(page, "_addAnswer", {315, 45}, {270, kRowHeight}, Term("ball_settings_add")));
  dialog->_lookAllAnswers =
      RefOf(w.TextButton(page, "_lookAllAnswers", {0, -85}, {900, kRowHeight}, Term("ball_settings_all_answers")));

  w.Caption(page, "ThemeCaption", {0, -185}, {880, 60}, Term("ball_settings_theme"));
  dialog->_ballsContent = engine::Ref<engine::GameObject>(ThemePicker(ui, w, page));
  return page;
}

engine::GameObject* AnswersPage(UiBuilder& ui, W& w, engine::GameObject* panel, engine::GameObject* mainPage) {
  engine::GameObject* page = ui.Stretch(panel, "_allAnswersMenu");
  auto* menu = page->AddComponent<AllAnswersMenu>();
  menu->_allAnswersMenu = engine::Ref<engine::GameObject>(page);
  menu->_ballsMenu = engine::Ref<engine::GameObject>(mainPage);
  menu->_elementFieldPrefab = BallSettingsTemplate::kAnswerRow;
  menu->_defaultAnswers = DefaultAnswers().GetAnswersContent();
  ui.TermLabel(ui.Rect(page, "Title", {0.5f, 0.5f}, {-40, kTitleY}, {700, 110}), Term("answers_title"), 62, W::kLight);

  // The rows scroll in a window from below the title to above the add row.
  engine::GameObject* window = ui.Rect(page, "Scroll", {0.5f, 0.5f}, {0, 95}, {920, 870});
  w.Card(window, W::kTrack);
  window->AddComponent<engine::RectMask2D>();
  auto* scroll = window->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = ui.Rect(window, "_elementsParent", {0.5f, 1}, {0, 0}, {0, 870});
  RectOf(content)->SetAnchors({0, 1}, {1, 1});
  RectOf(content)->SetPivot({0.5f, 1});
  RectOf(content)->SetAnchoredPosition({0, 0});
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {16, 16, 16, 16};
  layout->spacing = 10;
  layout->childControlWidth = true;
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->SetContent(RectOf(content));
  menu->_elementsParent = engine::Ref<engine::Transform>(content->transform());

  menu->_newAnswerField =
      RefOf(w.Field(page, "_newAnswerField", {-145, -425}, {610, kRowHeight}, Term("answers_new_placeholder")));
  menu->_newAnswerField->characterLimit = BallSettingsTemplate::kAnswerLimit;
  menu->_addAnswer = RefOf(w.TextButton(page, "_addAnswer", {315, -425}, {270, kRowHeight}, Term("answers_add")));
  menu->_resetButton =
      RefOf(w.TextButton(page, "_resetButton", {-228, -575}, {444, kRowHeight}, Term("answers_reset")));
  menu->_okButton = RefOf(w.TextButton(page, "_okButton", {228, -575}, {444, kRowHeight}, Term("answers_done")));
  page->SetActive(false);
  return page;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Stretch(parent, BallSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<BallSettingsDialog>();

  engine::GameObject* area = ui.Stretch(root, "_hideDialogButtonArea");
  ui.Image(area, engine::Color(0, 0, 0, 0.6f));
  dialog->_hideDialogButtonArea = RefOf(ui.Button(area));

  engine::GameObject* panel = ui.Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
  panel->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  w.Card(panel, W::kCard);
  engine::GameObject* mainPage = MainPage(ui, w, panel, dialog);
  engine::GameObject* answersPage = AnswersPage(ui, w, panel, mainPage);
  dialog->_ballsMenu = engine::Ref<engine::GameObject>(mainPage);
  dialog->_allAnswersMenu = engine::Ref<engine::GameObject>(answersPage);
  // Last, so it stays on top of either page.
  engine::Button* close = w.TextButton(panel, "_closeButton", {410, kTitleY}, {110, 110}, "", "\u00D7");
  close->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 64;
  dialog->_closeButton = RefOf(close);
  root->SetActive(false);
  return root;
}

engine::GameObject* BuildAnswerRow(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Rect(parent, "AnswerTextField", {0.5f, 1}, {0, 0}, {0, kRowHeight});
  auto* row = root->AddComponent<AnswerTextField>();
  row->_activeSprite = BallSettingsTemplate::kActiveSprite;
  row->_unActiveSprite = BallSettingsTemplate::kUnActiveSprite;

  engine::GameObject* body = ui.Stretch(root, "_choosePart");
  RectOf(body)->SetSizeDelta({-(kRowHeight + 16), 0});
  RectOf(body)->SetAnchoredPosition({-(kRowHeight + 16) / 2, 0});
  w.Rounded(body, W::kField);
  row->_choosePart = RefOf(ui.Button(body));
  engine::GameObject* marker = ui.Rect(body, "_activeImage", {0, 0.5f}, {55, 0}, {64, 64});
  engine::Image* markerImage = ui.Image(marker, engine::Color::White(), BallSettingsTemplate::kUnActiveSprite);
  markerImage->raycastTarget = false;
  row->_activeImage = RefOf(markerImage);
  engine::GameObject* label = ui.Stretch(body, "_textLocalize");
  RectOf(label)->SetSizeDelta({-140, -10});
  RectOf(label)->SetAnchoredPosition({40, 0});
  engine::Text* text = ui.Label(label, 40, W::kLight);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  text->bestFit = true;
  text->minSize = 22;
  text->maxSize = 40;
  row->_textLocalize = RefOf(label->AddComponent<engine::Localize>());

  engine::GameObject* del = ui.Rect(root, "_deleteButton", {1, 0.5f}, {-kRowHeight / 2, 0}, {kRowHeight, kRowHeight});
  w.Rounded(del, W::kDanger);
  row->_deleteButton = RefOf(ui.Button(del));
  engine::GameObject* icon = ui.Rect(del, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64});
  ui.Image(icon, engine::Color::White(), "ui/delete.svg")->raycastTarget = false;
  return root;
}

}  // namespace

void BallSettingsTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  scene.templates().Register(kAnswerRow, BuildAnswerRow);
}

}  // namespace app
