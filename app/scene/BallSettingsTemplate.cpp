/*
 * Builds the ball settings dialog and its answer row as two scene templates, laying out the
 * widgets in code and storing references to them in the components that run them. BuildDialog
 * makes the backdrop and the panel, then the main page, then the answers page, which is handed the
 * main page's object. The dialog's root and the answers page are both left inactive, so activating
 * the root alone brings up the main page. The two templates meet in the answers page's list, which
 * instantiates rows by their registered name when it needs them.
 */
#include "app/scene/BallSettingsTemplate.hpp"

#include "app/ball/AllAnswersMenu.hpp"
#include "app/ball/AnswerTextField.hpp"
#include "app/ball/BallSettingsDialog.hpp"
#include "app/ball/ToggleController.hpp"
#include "app/localisation/Term.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "app/scene/SettingsCard.hpp"
#include "app/scene/ThemePickerTemplates.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/OptimizedTypedListView.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

constexpr float kRowHeight = SettingsCard::kRowHeight;

// Hands each tile's toggle and caption to the ToggleController. The tiles are 290 wide with
// centres 305 apart, which leaves gaps of 15 and fills the 900-wide row exactly: 305 + 145 = 450,
// half the row.
void TriggerToggles(UiBuilder& ui, W& w, engine::GameObject* page) {
  w.Caption(page, "TriggerCaption", {0, 505}, {880, 60}, Term("ball_trigger_title"));
  engine::GameObject* row = ui.Rect(page, "ToggleController", {0.5f, 0.5f}, {0, 420}, {900, kRowHeight});
  auto* controller = row->AddComponent<ToggleController>();
  controller->selectedColor = W::kGold;
  controller->standartColor = W::kMuted;
  // One variable serves the three tiles: each ChoiceTile call overwrites it, so a caption must be
  // stored in its controller field before the next tile is made.
  engine::Text* caption = nullptr;
  controller->clickToggle = engine::Ref(w.ChoiceTile(row, "clickToggle", {-305, 0}, {290, kRowHeight}, "clickText",
                                                     Term("ball_trigger_touch"), &caption));
  controller->clickText = engine::Ref(caption);
  controller->acceleToggle = engine::Ref(w.ChoiceTile(row, "acceleToggle", {0, 0}, {290, kRowHeight}, "acceleText",
                                                      Term("ball_trigger_shake"), &caption));
  controller->acceleText = engine::Ref(caption);
  controller->voiceToggle = engine::Ref(w.ChoiceTile(row, "voiceToggle", {305, 0}, {290, kRowHeight}, "voiceText",
                                                     Term("ball_trigger_voice"), &caption));
  controller->voiceText = engine::Ref(caption);
}

// Places the widgets at fixed offsets from the page's centre, y up, and fills the dialog's fields
// along the way. Nothing flows: a widget that is moved or made taller does not push its
// neighbours, so their offsets have to be changed with it.
engine::GameObject* MainPage(UiBuilder& ui, W& w, SettingsCard& card, engine::GameObject* panel,
                             BallSettingsDialog* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_ballsMenu");
  card.Title(page, Term("ball_settings_title"));
  TriggerToggles(ui, w, page);

  engine::Text* speak = w.Caption(page, "SpeakCaption", {-110, 300}, {640, 90}, Term("ball_settings_speak"));
  speak->alignment = engine::TextAnchor::MiddleLeft;
  speak->SetColor(W::kLight);
  // Holds the Toggle that Switch returns, in spite of the field's name; the real slider is the
  // sensitivity one below.
  dialog->_useVoiceSlider = engine::Ref(w.Switch(page, "_useVoiceSlider", {340, 300}));

  // Shown only in voice mode; the trigger toggles' messages switch it.
  engine::GameObject* sens = ui.Rect(page, "_sensObj", {0.5f, 0.5f}, {0, 180}, {900, 130});
  w.Caption(sens, "SensitivityCaption", {0, 35}, {880, 56}, Term("ball_settings_sensitivity"));
  engine::GameObject* slider = ui.Rect(sens, "_sensitivitySlider", {0.5f, 0.5f}, {0, -30}, {760, 44});
  dialog->_sensitivitySlider = engine::Ref(ui.Slider(slider, 0, 1, W::kTrack, W::kAccent, W::kLight));
  sens->SetActive(false);
  dialog->_sensObj = engine::Ref<engine::GameObject>(sens);

  // The field spans -450 to 160 and the add button 180 to 450, so the pair has the width of the
  // 900-wide button below it, with 20 between them.
  dialog->_answerField =
      engine::Ref(w.Field(page, "_answerField", {-145, 45}, {610, kRowHeight}, Term("ball_settings_add_placeholder")));
  // The answers page puts the same limit on its own field, so an answer has one maximum length
  // wherever it is typed.
  dialog->_answerField->characterLimit = BallSettingsTemplate::kAnswerLimit;
  dialog->_addAnswer = engine::Ref(w.TextButton(page, "_addAnswer", {315, 45}, {270, kRowHeight}, Term("ball_settings_add")));
  dialog->_lookAllAnswers =
      engine::Ref(w.TextButton(page, "_lookAllAnswers", {0, -85}, {900, kRowHeight}, Term("ball_settings_all_answers")));

  w.Caption(page, "ThemeCaption", {0, -185}, {880, 60}, Term("ball_settings_theme"));
  dialog->_ballsContent =
      engine::Ref(card.LookPicker(page, "_ballsContent", {0, -445}, BallType::NONE, ThemePickerTemplates::kBallCard));
  return page;
}

engine::GameObject* AnswersPage(UiBuilder& ui, W& w, SettingsCard& card, engine::GameObject* panel,
                                engine::GameObject* mainPage) {
  engine::GameObject* page = ui.Stretch(panel, "_allAnswersMenu");
  auto* menu = page->AddComponent<AllAnswersMenu>();
  menu->_allAnswersMenu = engine::Ref<engine::GameObject>(page);
  menu->_ballsMenu = engine::Ref<engine::GameObject>(mainPage);
  menu->_defaultAnswers = DefaultAnswers().GetAnswersContent();
  card.Title(page, Term("answers_title"));

  // The rows scroll in a window from below the title to above the add row.
  engine::GameObject* window = ui.Rect(page, "Scroll", {0.5f, 0.5f}, {0, 95}, {920, 870});
  engine::GameObject* content = card.ScrollWindow(window, "_elementsParent", 870);
  // Only the rows in view are made, and reused as the rows scroll: 16 in from
  // the card's edges, 10 apart, each centred in a slot of its height plus 10.
  constexpr float kEdge = 16, kGap = 10;
  auto* list = content->AddComponent<OptimizedTypedListView>();
  list->SetScrollRect(window->GetComponent<engine::ScrollRect>());
  // A slot already leaves half the gap above and below its row, so the padding is 16 - 5 = 11: the
  // first row then starts 11 + 5 = 16 from the edge, and neighbours stand 5 + 5 = 10 apart.
  list->SetPadding(kEdge - kGap / 2, kEdge - kGap / 2);
  list->SetItemSamples({{[](engine::Scene& scene, engine::GameObject* parent) {
                           engine::GameObject* row = scene.Instantiate(BallSettingsTemplate::kAnswerRow, parent);
                           if (row) {
                             // The row template is built with no width of its own. Anchored to
                             // both sides with a size delta of -32, it follows its parent's width
                             // instead: a parent 920 wide gives a row 888 wide. If Instantiate
                             // returns null, this is skipped and the null goes on to the list.
                             RectOf(row)->SetAnchors({0, 1}, {1, 1});
                             RectOf(row)->SetSizeDelta({-2 * kEdge, kRowHeight});
                           }
                           return row;
                         },
                         {0, kRowHeight + kGap}}});
  menu->_elementsParent = engine::Ref<engine::Transform>(content->transform());
  menu->_list = engine::Ref(list);

  menu->_newAnswerField =
      engine::Ref(w.Field(page, "_newAnswerField", {-145, -425}, {610, kRowHeight}, Term("answers_new_placeholder")));
  menu->_newAnswerField->characterLimit = BallSettingsTemplate::kAnswerLimit;
  menu->_addAnswer = engine::Ref(w.TextButton(page, "_addAnswer", {315, -425}, {270, kRowHeight}, Term("answers_add")));
  // Two buttons of 444 centred at -228 and 228 end at -6 and 6, so they share the 900 width with a
  // gap of 12.
  menu->_resetButton =
      engine::Ref(w.TextButton(page, "_resetButton", {-228, -575}, {444, kRowHeight}, Term("answers_reset")));
  menu->_okButton = engine::Ref(w.TextButton(page, "_okButton", {228, -575}, {444, kRowHeight}, Term("answers_done")));
  // Both pages stretch over the same panel, so leaving this one active would lay it over the main
  // page.
  page->SetActive(false);
  return page;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  engine::GameObject* root = ui.Stretch(parent, BallSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<BallSettingsDialog>();
  dialog->_hideDialogButtonArea = engine::Ref(card.Backdrop(root));

  engine::GameObject* panel = card.Panel(root);
  // The main page has to exist first, because AnswersPage stores it in its menu.
  engine::GameObject* mainPage = MainPage(ui, w, card, panel, dialog);
  engine::GameObject* answersPage = AnswersPage(ui, w, card, panel, mainPage);
  dialog->_ballsMenu = engine::Ref(mainPage);
  dialog->_allAnswersMenu = engine::Ref(answersPage);
  dialog->_closeButton = engine::Ref(card.CloseButton(panel));
  root->SetActive(false);
  return root;
}

// The width of 0 is a placeholder for whoever instantiates the row to replace, as the list in
// AnswersPage does; the height is final.
engine::GameObject* BuildAnswerRow(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  engine::GameObject* root = ui.Rect(parent, "AnswerTextField", {0.5f, 1}, {0, 0}, {0, kRowHeight});
  auto* row = root->AddComponent<AnswerTextField>();
  row->_activeSprite = BallSettingsTemplate::kActiveSprite;
  row->_unActiveSprite = BallSettingsTemplate::kUnActiveSprite;

  row->_choosePart = engine::Ref(card.RowBody(root, kRowHeight + 16));
  // The marker and the label go inside the choosing part, while the delete button is a child of
  // the root, beside that part and not within it.
  engine::GameObject* body = row->_choosePart->gameObject();
  row->_activeImage = engine::Ref(card.RowMarker(body, 55, 64, BallSettingsTemplate::kUnActiveSprite));
  row->_textLocalize = engine::Ref(card.RowLabel(body, "_textLocalize", 110, 30));
  row->_deleteButton = engine::Ref(card.DeleteButton(root, "_deleteButton", kRowHeight, 64));
  return root;
}

}  // namespace

// The answers list looks its row up by kAnswerRow when it makes one, so both templates must be
// registered before the dialog is put to use.
void BallSettingsTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  scene.templates().Register(kAnswerRow, BuildAnswerRow);
}

}  // namespace app
