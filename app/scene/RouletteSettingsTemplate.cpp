#include "app/scene/RouletteSettingsTemplate.hpp"

#include "app/localisation/Term.hpp"
#include "app/roulette/AddRowElement.hpp"
#include "app/roulette/RouletteCreateMenu.hpp"
#include "app/roulette/RouletteSettings.hpp"
#include "app/roulette/TemplatesMenu.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/RouletteDialogTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/DialogCardFitter.hpp"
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
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// The card of the ball settings: it fits a tablet's 1050 x 1400 canvas as
// well as a phone's 1080 x 1920.
constexpr engine::Vector2 kPanelSize{980, 1380};
constexpr float kTitleY = 610;
constexpr float kRowHeight = 110;
constexpr float kPreviewSize = 300;

engine::RectTransform* RectOf(engine::GameObject* object) {
  return static_cast<engine::RectTransform*>(object->transform());
}

template <typename T>
engine::Ref<T> RefOf(T* component) {
  return engine::Ref<T>(component);
}

void Title(UiBuilder& ui, engine::GameObject* page, const char* term) {
  engine::Text* title =
      ui.TermLabel(ui.Rect(page, "Title", {0.5f, 0.5f}, {-40, kTitleY}, {700, 110}), term, 62, W::kLight);
  title->bestFit = true;
  title->minSize = 36;
  title->maxSize = 62;
}

// A clipped, dragged window over a column of rows that grows with them.
engine::Transform* ScrolledColumn(UiBuilder& ui, W& w, engine::GameObject* page, const char* contentName,
                                  engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject* window = ui.Rect(page, "Scroll", {0.5f, 0.5f}, at, size);
  w.Card(window, W::kTrack);
  window->AddComponent<engine::RectMask2D>();
  auto* scroll = window->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = ui.Rect(window, contentName, {0.5f, 1}, {0, 0}, {0, size.y});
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
  return content->transform();
}

// The preview: the editor's sectors, sized to it, on a dark disc.
engine::Transform* PreviewWheel(UiBuilder& ui, engine::GameObject* page, engine::Vector2 at) {
  engine::GameObject* disc = ui.Rect(page, "Preview", {0.5f, 0.5f}, at, {kPreviewSize + 24, kPreviewSize + 24});
  ui.Image(disc, W::kTrack, "ui/round.svg")->raycastTarget = false;
  return ui.Rect(disc, "_wheel", {0.5f, 0.5f}, {0, 0}, {kPreviewSize, kPreviewSize})->transform();
}

engine::GameObject* EditorPanel(UiBuilder& ui, W& w, engine::GameObject* panel, RouletteSettings* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_newRouletteMenu");
  auto* menu = page->AddComponent<RouletteCreateMenu>();
  menu->_defaultSetup = DefaultRoulettes::Wheels();
  menu->_colors = DefaultRoulettes::Palette();
  menu->_elementField = RouletteSettingsTemplate::kEditorRow;
  menu->_elementPrefab = RouletteDialogTemplate::kElement;
  Title(ui, page, Term("roulette_editor_title"));

  engine::InputField* name =
      w.Field(page, "_nameField", {0, 480}, {900, kRowHeight}, Term("roulette_editor_name_placeholder"));
  name->characterLimit = RouletteSettingsTemplate::kNameLimit;
  menu->_nameField = RefOf(name);

  menu->_wheel = RefOf(PreviewWheel(ui, page, {-255, 250}));
  menu->_createNewRoulette =
      RefOf(w.TextButton(page, "_createNewRoulette", {205, 335}, {490, kRowHeight}, Term("roulette_editor_new")));
  dialog->_templatesButton =
      RefOf(w.TextButton(page, "_templatesButton", {205, 210}, {490, kRowHeight}, Term("roulette_settings_templates")));
  w.Caption(page, "Hint", {205, 118}, {490, 56}, Term("roulette_editor_hint"));

  menu->_elementsParent = RefOf(ScrolledColumn(ui, w, page, "_elementsParent", {0, -115}, {920, 380}));

  // Winners sitting out: the switch with its caption, and the way back.
  engine::Text* removeCaption = ui.TermLabel(ui.Rect(page, "RemoveWinnerCaption", {0.5f, 0.5f}, {-255, -370}, {330, 100}),
                                             Term("roulette_remove_winner"), 40, W::kLight);
  removeCaption->bestFit = true;
  removeCaption->minSize = 22;
  removeCaption->maxSize = 40;
  removeCaption->alignment = engine::TextAnchor::MiddleLeft;
  dialog->_removeWinnerToggle = RefOf(w.Switch(page, "_removeWinnerToggle", {0, -370}));
  dialog->_bringBackButton =
      RefOf(w.TextButton(page, "_bringBackButton", {275, -370}, {350, kRowHeight}, Term("roulette_bring_back")));

  engine::GameObject* adder = ui.Rect(page, "AddRowElement", {0.5f, 0.5f}, {0, -495}, {900, kRowHeight});
  auto* addRow = adder->AddComponent<AddRowElement>();
  engine::InputField* input =
      w.Field(adder, "_addAnswer", {-145, 0}, {610, kRowHeight}, Term("roulette_editor_option_placeholder"));
  input->characterLimit = RouletteSettingsTemplate::kRowTextLimit;
  menu->_addAnswer = RefOf(input);
  addRow->_addButton = RefOf(w.TextButton(adder, "_addButton", {315, 0}, {270, kRowHeight}, Term("roulette_editor_add")));

  menu->_createButton =
      RefOf(w.TextButton(page, "_createButton", {0, -620}, {900, kRowHeight}, Term("roulette_editor_create")));
  // Opened by the dialog's start, so the editor's opening finds the whole dialog in place.
  page->SetActive(false);
  return page;
}

engine::GameObject* TemplatesPanel(UiBuilder& ui, W& w, engine::GameObject* panel, RouletteSettings* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_templatesMenu");
  auto* menu = page->AddComponent<TemplatesMenu>();
  menu->_defaultSetup = DefaultRoulettes::Wheels();
  menu->_rouletteListPrefab = RouletteSettingsTemplate::kWheelView;
  Title(ui, page, Term("roulette_templates_title"));

  menu->_templatesParent = RefOf(ScrolledColumn(ui, w, page, "_templatesParent", {0, 25}, {920, 1010}));
  engine::GameObject* empty = ui.Rect(page, "_emptyText", {0.5f, 0.5f}, {0, 25}, {860, 120});
  engine::Text* emptyText = ui.TermLabel(empty, Term("roulette_templates_empty"), 44, W::kMuted);
  emptyText->bestFit = true;
  emptyText->minSize = 26;
  emptyText->maxSize = 44;
  emptyText->wrap = true;
  empty->SetActive(false);
  menu->_emptyText = engine::Ref<engine::GameObject>(empty);

  menu->_revertAll =
      RefOf(w.TextButton(page, "_revertAll", {-190, -575}, {520, kRowHeight}, Term("roulette_templates_revert")));
  dialog->_backButton =
      RefOf(w.TextButton(page, "_backButton", {265, -575}, {370, kRowHeight}, Term("roulette_settings_back")));
  page->SetActive(false);
  return page;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Stretch(parent, RouletteSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<RouletteSettings>();

  engine::GameObject* area = ui.Stretch(root, "_hideDialogButtonArea");
  ui.Image(area, engine::Color(0, 0, 0, 0.6f));
  dialog->_hideDialogButtonArea = RefOf(ui.Button(area));

  engine::GameObject* panel = ui.Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
  panel->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  w.Card(panel, W::kCard);
  dialog->_newRouletteMenu = engine::Ref<engine::GameObject>(EditorPanel(ui, w, panel, dialog));
  dialog->_templatesMenu = engine::Ref<engine::GameObject>(TemplatesPanel(ui, w, panel, dialog));
  // Last, so it stays on top of either panel.
  engine::Button* close = w.TextButton(panel, "_closeButton", {410, kTitleY}, {110, 110}, "", "\u00D7");
  close->gameObject()->GetComponentInChildren<engine::Text>()->maxSize = 64;
  dialog->_closeButton = RefOf(close);
  root->SetActive(false);
  return root;
}

}  // namespace

void RouletteSettingsTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  RegisterRows(scene);
}

}  // namespace app
