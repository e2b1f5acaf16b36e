/*
 * Builds the roulette settings dialog as a hidden tree of objects and registers the builder under
 * the dialog's template name. The builder makes a backdrop, one card and two pages stretched over
 * that card, an editor and a list of templates, and stores references to the created controls in
 * the components' fields. Both page builders receive the dialog's component, because some buttons
 * drawn on a page are fields of the dialog and not of the page's own menu. The root and both pages
 * are left inactive.
 */
#include "app/scene/RouletteSettingsTemplate.hpp"

#include "app/localisation/Term.hpp"
#include "app/roulette/AddRowElement.hpp"
#include "app/roulette/RouletteCreateMenu.hpp"
#include "app/roulette/RouletteSettings.hpp"
#include "app/roulette/TemplatesMenu.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "app/scene/RouletteDialogTemplate.hpp"
#include "app/scene/SettingsCard.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

constexpr float kRowHeight = SettingsCard::kRowHeight;
constexpr float kPreviewSize = 300;

// Lets a long translation shrink: the title starts from size 62, and best fit may take it down to
// 36 to stay inside the 700-wide box that SettingsCard gives it.
void Title(SettingsCard& card, engine::GameObject* page, const char* term) {
  engine::Text* title = card.Title(page, term);
  title->bestFit = true;
  title->minSize = 36;
  title->maxSize = 62;
}

// The preview: the editor's sectors, sized to it, on a dark disc.
engine::Transform* PreviewWheel(UiBuilder& ui, engine::GameObject* page, engine::Vector2 at) {
  // The disc is 24 larger than the wheel, 324 against 300, so a rim 12 wide shows around the
  // sectors. The wheel is a child of the disc and moves with it.
  engine::GameObject* disc = ui.Rect(page, "Preview", {0.5f, 0.5f}, at, {kPreviewSize + 24, kPreviewSize + 24});
  ui.Image(disc, W::kTrack, "ui/round.svg")->raycastTarget = false;
  return ui.Rect(disc, "_wheel", {0.5f, 0.5f}, {0, 0}, {kPreviewSize, kPreviewSize})->transform();
}

// Places the editor's rows by fixed centres measured from the middle of the card, so moving or
// resizing one can make it overlap a neighbour. For example, the name field at 480 is 110 high and
// ends at 425, while the preview disc at 250 reaches up to 412.
engine::GameObject* EditorPanel(UiBuilder& ui, W& w, SettingsCard& card, engine::GameObject* panel,
                                RouletteSettings* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_newRouletteMenu");
  auto* menu = page->AddComponent<RouletteCreateMenu>();
  menu->_defaultSetup = DefaultRoulettes::Wheels();
  menu->_colors = DefaultRoulettes::Palette();
  // Both are template names and not objects, so each must match the name under which its template
  // is registered.
  menu->_elementField = RouletteSettingsTemplate::kEditorRow;
  menu->_elementPrefab = RouletteDialogTemplate::kElement;
  Title(card, page, Term("roulette_editor_title"));

  engine::InputField* name =
      w.Field(page, "_nameField", {0, 480}, {900, kRowHeight}, Term("roulette_editor_name_placeholder"));
  name->characterLimit = RouletteSettingsTemplate::kNameLimit;
  menu->_nameField = engine::Ref(name);

  menu->_wheel = engine::Ref(PreviewWheel(ui, page, {-255, 250}));
  menu->_createNewRoulette =
      engine::Ref(w.TextButton(page, "_createNewRoulette", {205, 335}, {490, kRowHeight}, Term("roulette_editor_new")));
  // Drawn on the editor page but held by the dialog, which also holds both pages.
  dialog->_templatesButton =
      engine::Ref(w.TextButton(page, "_templatesButton", {205, 210}, {490, kRowHeight}, Term("roulette_settings_templates")));
  w.Caption(page, "Hint", {205, 118}, {490, 56}, Term("roulette_editor_hint"));

  // The window runs from 75 down to -305, which leaves 15 above the remove-winner row that starts
  // at -320. A taller window needs the rows below it moved as well.
  engine::GameObject* rows = ui.Rect(page, "Scroll", {0.5f, 0.5f}, {0, -115}, {920, 380});
  menu->_elementsParent = engine::Ref(card.ScrolledColumn(rows, "_elementsParent", 380)->transform());

  // Winners sitting out: the switch with its caption, and the way back.
  engine::Text* removeCaption = ui.TermLabel(ui.Rect(page, "RemoveWinnerCaption", {0.5f, 0.5f}, {-255, -370}, {330, 100}),
                                             Term("roulette_remove_winner"), 40, W::kLight);
  removeCaption->bestFit = true;
  removeCaption->minSize = 22;
  removeCaption->maxSize = 40;
  removeCaption->alignment = engine::TextAnchor::MiddleLeft;
  dialog->_removeWinnerToggle = engine::Ref(w.Switch(page, "_removeWinnerToggle", {0, -370}));
  dialog->_bringBackButton =
      engine::Ref(w.TextButton(page, "_bringBackButton", {275, -370}, {350, kRowHeight}, Term("roulette_bring_back")));

  // The 900 width is shared out inside the adder: the field covers -450 to 160 and the button 180
  // to 450, with a gap of 20. The field is handed to the menu but the button to AddRowElement, so
  // adding a row involves both components.
  engine::GameObject* adder = ui.Rect(page, "AddRowElement", {0.5f, 0.5f}, {0, -495}, {900, kRowHeight});
  auto* addRow = adder->AddComponent<AddRowElement>();
  engine::InputField* input =
      w.Field(adder, "_addAnswer", {-145, 0}, {610, kRowHeight}, Term("roulette_editor_option_placeholder"));
  input->characterLimit = RouletteSettingsTemplate::kRowTextLimit;
  menu->_addAnswer = engine::Ref(input);
  addRow->_addButton = engine::Ref(w.TextButton(adder, "_addButton", {315, 0}, {270, kRowHeight}, Term("roulette_editor_add")));

  menu->_createButton =
      engine::Ref(w.TextButton(page, "_createButton", {0, -620}, {900, kRowHeight}, Term("roulette_editor_create")));
  // Opened by the dialog's start, so the editor's opening finds the whole dialog in place.
  page->SetActive(false);
  return page;
}

// Builds the list page beside the editor, under the same panel. As on the editor page, the
// controls are split: the list, the empty text and the revert button go to the menu, the back
// button to the dialog.
engine::GameObject* TemplatesPanel(UiBuilder& ui, W& w, SettingsCard& card, engine::GameObject* panel,
                                   RouletteSettings* dialog) {
  engine::GameObject* page = ui.Stretch(panel, "_templatesMenu");
  auto* menu = page->AddComponent<TemplatesMenu>();
  menu->_defaultSetup = DefaultRoulettes::Wheels();
  menu->_rouletteListPrefab = RouletteSettingsTemplate::kWheelView;
  Title(card, page, Term("roulette_templates_title"));

  engine::GameObject* wheels = ui.Rect(page, "Scroll", {0.5f, 0.5f}, {0, 25}, {920, 1010});
  menu->_templatesParent = engine::Ref(card.ScrolledColumn(wheels, "_templatesParent", 1010)->transform());
  engine::GameObject* empty = ui.Rect(page, "_emptyText", {0.5f, 0.5f}, {0, 25}, {860, 120});
  engine::Text* emptyText = ui.TermLabel(empty, Term("roulette_templates_empty"), 44, W::kMuted);
  emptyText->bestFit = true;
  emptyText->minSize = 26;
  emptyText->maxSize = 44;
  emptyText->wrap = true;
  // The text lies over the middle of the scroll window and starts hidden; the menu gets a
  // reference to the whole object, so it can be switched on and off.
  empty->SetActive(false);
  menu->_emptyText = engine::Ref(empty);

  menu->_revertAll =
      engine::Ref(w.TextButton(page, "_revertAll", {-190, -575}, {520, kRowHeight}, Term("roulette_templates_revert")));
  dialog->_backButton =
      engine::Ref(w.TextButton(page, "_backButton", {265, -575}, {370, kRowHeight}, Term("roulette_settings_back")));
  page->SetActive(false);
  return page;
}

// The component is added to the root before the pages are built, since their builders write into
// its fields. The returned root is inactive and has to be activated by whoever opens the dialog.
engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W w(ui);
  SettingsCard card(ui, w);
  engine::GameObject* root = ui.Stretch(parent, RouletteSettingsTemplate::kDialog);
  auto* dialog = root->AddComponent<RouletteSettings>();
  dialog->_hideDialogButtonArea = engine::Ref(card.Backdrop(root));

  engine::GameObject* panel = card.Panel(root);
  dialog->_newRouletteMenu = engine::Ref(EditorPanel(ui, w, card, panel, dialog));
  dialog->_templatesMenu = engine::Ref(TemplatesPanel(ui, w, card, panel, dialog));
  dialog->_closeButton = engine::Ref(card.CloseButton(panel));
  root->SetActive(false);
  return root;
}

}  // namespace

// Registers the dialog together with its row templates, because the pages refer to the editor row
// and the wheel view by name only.
void RouletteSettingsTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  RegisterRows(scene);
}

}  // namespace app
