/*
 * Edits one wheel of the shared set and mirrors it in row views and a small preview. OnEnable
 * picks the wheel and fills the panel; from then on a change goes into the set first, and the
 * views, the preview and the row counts follow from it. _curId is a position in the set, checked
 * through HasWheel, while _nameAdded and _editExisting help decide whether the wheel survives
 * closing. OnDisable takes over a pending name, keeps or drops the wheel and saves, in that order.
 */
#include "app/roulette/RouletteCreateMenu.hpp"

#include <vector>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/roulette/AddRowElement.hpp"
#include "app/roulette/LiveRouletteSet.hpp"
#include "app/roulette/RouletteElement.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/SettingsTextField.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

void DestroyAll(engine::Scene& scene, std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& ref : objects) {
    if (engine::GameObject* object = ref.get()) {
      // Gone from view and from taps now; the object itself goes at the end of the frame.
      object->SetActive(false);
      scene.Destroy(object);
    }
  }
  objects.clear();
}

}  // namespace

RouletteVariants& RouletteCreateMenu::Setup() const { return engine().Subsystem<LiveRouletteSet>().wheels; }

bool RouletteCreateMenu::HasWheel() const { return _curId >= 0 && _curId < Setup().GetRouletteCount(); }

// Counts switched-off rows too: with a maximum of ten, nine rows leave room for one more and ten
// leave none, however many are on.
bool RouletteCreateMenu::CanAddText() const { return HasWheel() && _elementsCount < _maxElements; }

void RouletteCreateMenu::Awake() {
  // The placeholders' own colours, which every flash returns to.
  for (const auto& field : {_nameField, _addAnswer}) {
    if (engine::InputField* f = field.get())
      if (engine::Graphic* hint = f->placeholder()) _placeholderColors.emplace_back(hint, hint->color());
  }
}

void RouletteCreateMenu::Start() {
  if (engine::InputField* name = _nameField.get()) {
    name->onEndEdit.Connect(this, &RouletteCreateMenu::RenameVariant);
    // A name typed but never confirmed (the panel closed by the back key) still counts at closing.
    name->onValueChanged.Connect(this, [](RouletteCreateMenu& menu) { menu._namePending = true; });
  }
  if (engine::Button* create = _createButton.get()) create->onClick.Connect(this, &RouletteCreateMenu::CreateRoulette);
  if (engine::Button* fresh = _createNewRoulette.get())
    fresh->onClick.Connect(this, &RouletteCreateMenu::CreateNewWheel);
}

// EditExisting has to be called before the panel is enabled, because its flag and id are read
// here. The id is settled first, since the name, the rows, the preview and the add controls all
// depend on it.
void RouletteCreateMenu::OnEnable() {
  const RouletteVariants& set = Setup();
  // The chosen wheel, else the current one (a stored id past the end names the last wheel);
  // -1 when every wheel has been deleted.
  _curId = set.ResolveId(_editExisting ? _curId : RouletteUtils::GetLastRouletteId());
  BuildRowViews();
  ShowName();
  CreateWheel();
  // The current wheel, opened without being chosen, counts as already named, so closing drops it
  // just for having too few rows.
  if (!_editExisting) _nameAdded = true;
  RefreshAddControls();
}

// The pending name goes first because it sets _nameAdded, which FinishEditing tests. Saving comes
// after the keep-or-drop so that a dropped wheel is gone from the saved set as well, and the flags
// are cleared last for the next opening.
void RouletteCreateMenu::OnDisable() {
  if (_namePending)
    if (engine::InputField* name = _nameField.get()) RenameVariant(name->text());
  FinishEditing();
  RouletteUtils::SaveChanges(Setup());
  _nameAdded = false;
  _editExisting = false;
}

// A kept wheel becomes the current one. With a minimum of two, a new wheel that was named but has
// one row is deleted, and so is one with five rows and no name.
void RouletteCreateMenu::FinishEditing() {
  if (!HasWheel()) return;
  const auto rows = static_cast<int>(Setup().GetRoulette(_curId).GetRouletteContent().size());
  if ((_nameAdded || _editExisting) && rows >= _minElements) {
    RouletteUtils::SetLastRouletteId(_curId);
  } else {
    Setup().DeleteVariant(_curId);
    _curId = -1;
  }
}

void RouletteCreateMenu::ShowName() {
  engine::InputField* name = _nameField.get();
  if (!name) return;
  std::string shown;
  if (HasWheel()) {
    shown = Setup().GetRoulette(_curId).GetRouletteName();
    if (_defaultSetup.ContainsTerm(shown)) shown = engine().Subsystem<engine::Localization>().Translate(shown);
  }
  // Filling the field without notifying keeps the shown name from counting as typed. Otherwise
  // closing the panel would store the translation in place of the term.
  name->SetTextWithoutNotify(shown);
  _namePending = false;
}

void RouletteCreateMenu::ClearRowViews() { DestroyAll(scene(), _fields); }

void RouletteCreateMenu::AddRowView(int id, const RouletteElementContent& row) {
  engine::GameObject* parent = _elementsParent.get() ? _elementsParent->gameObject() : gameObject();
  engine::GameObject* view = scene().Instantiate(_elementField, parent);
  if (!view) {
    engine::Log::Error("[RouletteCreateMenu] no row views: the template \"" + _elementField + "\" is missing");
    return;
  }
  view->SetName("SettingsTextField[" + std::to_string(id) + "]");
  view->SetActive(true);
  _fields.emplace_back(view);
  if (auto* field = view->GetComponent<SettingsTextField>())
    field->SetId(id, row.Active, row.Text, _defaultSetup.ContainsTerm(row.Text));
}

// All views are rebuilt because their ids are row positions: once row 1 of four is deleted, the
// former rows 2 and 3 must answer to 1 and 2.
void RouletteCreateMenu::BuildRowViews() {
  ClearRowViews();
  // Reset before the wheel check, so the count is zero when no wheel is open.
  _elementsCount = 0;
  if (!HasWheel()) return;
  const auto& rows = Setup().GetRoulette(_curId).GetRouletteContent();
  for (std::size_t i = 0; i < rows.size(); ++i) AddRowView(static_cast<int>(i), rows[i]);
  _elementsCount = static_cast<int>(rows.size());
}

void RouletteCreateMenu::ClearPreview() {
  for (const auto& sector : _elements) {
    if (RouletteElement* element = sector.get()) {
      element->gameObject()->SetActive(false);
      scene().Destroy(element->gameObject());
    }
  }
  _elements.clear();
}

// Divides the circle equally among the rows that are on. Four of them give a step of 90 degrees
// and a fill of 0.25, with sectors starting at 0, 90, 180 and 270.
void RouletteCreateMenu::CreateWheel() {
  ClearPreview();
  _curElementsCount = 0;
  if (!HasWheel()) return;
  const RouletteSetup& wheel = Setup().GetRoulette(_curId);
  const int n = wheel.ActiveCount();
  // Stored before any sector is made, because CanSwitchOff relies on it even when the preview
  // cannot be built.
  _curElementsCount = n;
  if (n == 0) return;
  engine::GameObject* parent = _wheel.get() ? _wheel->gameObject() : gameObject();
  const float step = 360.0f / static_cast<float>(n);
  const float fill = 1.0f / static_cast<float>(n);
  for (const RouletteElementContent& row : wheel.GetRouletteContent()) {
    if (!row.Active) continue;
    engine::GameObject* object = scene().Instantiate(_elementPrefab, parent);
    auto* sector = object ? object->GetComponent<RouletteElement>() : nullptr;
    if (!sector) {
      engine::Log::Error("[RouletteCreateMenu] no preview: the template \"" + _elementPrefab + "\" makes no sector");
      if (object) scene().Destroy(object);
      // Every row uses the same template, so one failure ends the build instead of logging the
      // same error for each row.
      return;
    }
    // The position among the sectors made so far, not the row's index: with rows 0 and 2 on, row 2
    // becomes sector 1.
    const int i = static_cast<int>(_elements.size());
    object->SetName("RouletteElement[" + std::to_string(i) + "]");
    FitToPreview(object);
    object->SetActive(true);
    // Outside the roulette tool's wheel a sector only shows: the real wheel's
    // spin messages do not move these.
    sector->SetElement(row.Color, row.Text, step * static_cast<float>(i), fill, i, n,
                       _defaultSetup.ContainsTerm(row.Text));
    _elements.emplace_back(sector);
  }
}

void RouletteCreateMenu::FitToPreview(engine::GameObject* sector) const {
  // The sector's labels are laid out from its own height, so it takes the
  // preview's size before it is set up.
  auto* rect = dynamic_cast<engine::RectTransform*>(sector->transform());
  auto* area = _wheel.get() ? dynamic_cast<engine::RectTransform*>(_wheel.get()) : nullptr;
  // Without a preview area, or on a sector that has no rect transform, the template's own layout
  // stays.
  if (!rect || !area) return;
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta(area->size());
}

// White stands in for an empty palette or a negative id. With six colours, ids 0 to 5 take their
// own entry, id 6 takes entry 1, id 10 entry 5 and id 11 entry 0; with one colour every valid id
// gives entry 0.
engine::Color RouletteCreateMenu::GetColor(int id) const {
  const int size = static_cast<int>(_colors.size());
  if (size == 0 || id < 0) return engine::Color::White();
  if (id <= size - 1) return _colors[static_cast<std::size_t>(id)];
  // Past the palette the count starts again at the second colour; the wrap
  // keeps a palette shorter than six colours inside itself.
  return _colors[static_cast<std::size_t>((id % size + 1) % size)];
}

void RouletteCreateMenu::RefreshAddControls() {
  // With every wheel deleted there is nothing to name until a new wheel is started.
  if (engine::InputField* name = _nameField.get()) name->SetInteractable(HasWheel());
  std::vector<AddRowElement*> adders;
  gameObject()->GetComponentsInChildren(adders, true);
  for (AddRowElement* adder : adders) adder->SetEnabled();
}

// The old row count is also the index of the new row: with three rows the appended one is filled
// in at index 3. _elementsCount must therefore not move until the content, the colour and the view
// are in place.
void RouletteCreateMenu::AddText(const std::string& text) {
  if (!CanAddText() || text.empty()) return;
  RouletteSetup& wheel = Setup().GetRoulette(_curId);
  wheel.AddContent();
  wheel.SetRouletteContent(_elementsCount, text, GetColor(_elementsCount));
  AddRowView(_elementsCount, wheel.GetRouletteContent().back());
  _elementsCount = static_cast<int>(wheel.GetRouletteContent().size());
  CreateWheel();
  if (engine::InputField* add = _addAnswer.get()) add->SetText("");
  RefreshAddControls();
}

void RouletteCreateMenu::ToggleRow(int id, bool value) {
  if (!HasWheel()) return;
  RouletteSetup& wheel = Setup().GetRoulette(_curId);
  if (id < 0 || id >= static_cast<int>(wheel.GetRouletteContent().size())) return;
  // The limit concerns a row that is on now. With three rows on, one may go off; with two, the
  // call changes nothing. Switching on, or switching off a row that is already off, passes.
  if (!value && wheel.GetActiveRow(id) && !CanSwitchOff()) return;
  wheel.SetActiveRow(id, value);
  // The number of rows is unchanged, so the add controls need no refresh here.
  CreateWheel();
}

// The minimum number of rows is not applied here but at the create button and at closing, so a
// wheel may be short while it is edited. BuildRowViews has to run before RefreshAddControls,
// because it updates the count that decides whether there is room.
void RouletteCreateMenu::DeleteRow(int id) {
  if (!HasWheel()) return;
  RouletteSetup& wheel = Setup().GetRoulette(_curId);
  if (id < 0 || id >= static_cast<int>(wheel.GetRouletteContent().size())) return;
  wheel.DeleteRow(id);
  BuildRowViews();
  CreateWheel();
  RefreshAddControls();
}

// Just notes the choice; OnEnable resolves the id and loads the wheel.
void RouletteCreateMenu::EditExisting(int id) {
  _editExisting = true;
  _curId = id;
}

// Runs when the field ends its edit, and from OnDisable for a name still pending. An empty title
// keeps the stored name and does not count as naming the wheel.
void RouletteCreateMenu::RenameVariant(const std::string& title) {
  _namePending = false;
  if (!HasWheel() || title.empty()) return;
  Setup().RenameVariant(title, _curId);
  _nameAdded = true;
}

void RouletteCreateMenu::CreateNewWheel() {
  // A new wheel left without a name would be dropped at closing; dropping it
  // now keeps a second "new wheel" from leaving an unnamed one behind.
  if (HasWheel() && !_nameAdded && !_editExisting) Setup().DeleteVariant(_curId);
  ClearRowViews();
  // Taken after a possible deletion above, since ids are positions in the set.
  _curId = Setup().AddVariant();
  _elementsCount = 0;
  if (engine::InputField* name = _nameField.get()) name->SetTextWithoutNotify("");
  _namePending = false;
  CreateWheel();
  // From here the new wheel has to earn its place: without a name and enough rows, closing deletes
  // it.
  _nameAdded = false;
  _editExisting = false;
  RefreshAddControls();
}

// The name is checked before the rows, so one placeholder flashes at a time. The id must be stored
// before the broadcast, because the roulette dialog reads it when it rebuilds its wheel.
void RouletteCreateMenu::CreateRoulette() {
  if (!HasWheel()) return;
  if (!_nameAdded && !_editExisting) {
    FlashPlaceholder(_nameField);
    return;
  }
  if (static_cast<int>(Setup().GetRoulette(_curId).GetRouletteContent().size()) < _minElements) {
    FlashPlaceholder(_addAnswer);
    return;
  }
  RouletteUtils::SetLastRouletteId(_curId);
  RouletteUtils::SaveChanges(Setup());
  library::Messenger::Broadcast(Messages::REBUILD_ROULETTE);
}

void RouletteCreateMenu::FlashPlaceholder(const engine::Ref<engine::InputField>& field) {
  engine::InputField* f = field.get();
  engine::Graphic* hint = f ? f->placeholder() : nullptr;
  if (!hint) return;
  // The current colour is a fallback for a placeholder that Awake did not record. For a recorded
  // one it could be a shade of red left by a running flash.
  engine::Color rest = hint->color();
  for (const auto& [graphic, color] : _placeholderColors)
    if (graphic.get() == hint) rest = color;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // A flash during a flash starts again from the resting colour's way, not from half red.
  engine::Ref<engine::Graphic> target(hint);
  // The way back starts in a callback that may outlive the menu, so it holds a reference and
  // checks it instead of using this.
  engine::Ref<RouletteCreateMenu> self(this);
  tweens.KillTweensOf(target);
  tweens.Property(target, &engine::Graphic::color, &engine::Graphic::SetColor, engine::Color(1, 0, 0, 1), 0.4)
      .OnComplete([self, target, rest] {
        if (RouletteCreateMenu* menu = self.get())
          menu->engine().Subsystem<engine::TweenManager>().Property(target, &engine::Graphic::color,
                                                                      &engine::Graphic::SetColor, rest, 0.6);
      });
}

}  // namespace app
