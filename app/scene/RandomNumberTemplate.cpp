#include "app/scene/RandomNumberTemplate.hpp"

#include "app/core/ShownResult.hpp"
#include "app/localisation/LocalizedText.hpp"
#include "app/random_number/RandomNumberManager.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/HistorySheetTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/CounterText.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

constexpr const char* kFieldArt = "random_number/field.svg";    // 420 × 150
constexpr const char* kButtonArt = "random_number/button.svg";  // 640 × 170

// A rect as wide as its parent less `side` on each side, from `top` below the
// parent's top edge to `bottom` above its bottom edge: it grows and shrinks
// with the tool area, which is far shorter on a tablet's wide canvas.
engine::GameObject* Band(UiBuilder& ui, engine::GameObject* parent, const char* name, float top, float bottom,
                         float side) {
  engine::GameObject* object = ui.Stretch(parent, name);
  RectOf(object)->SetSizeDelta({-2 * side, -(top + bottom)});
  RectOf(object)->SetAnchoredPosition({0, (bottom - top) / 2});
  return object;
}

// A rounded surface filling `panel`, made of two plain crossing fills and a
// disc in each corner: a sliced image this large goes through the software
// renderer's triangle path and made each counting frame three times dearer.
void RoundedSurface(UiBuilder& ui, engine::GameObject* panel, const engine::Color& color, float radius) {
  // The discs go first: the fills then cover all of their soft edges but the
  // outer quarter of each. The disc art leaves a texel of its 64 clear around the circle.
  const float disc = radius * 2 * 32 / 31;
  for (const engine::Vector2 corner : {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{0, 1}, engine::Vector2{1, 1}}) {
    engine::GameObject* round = ui.Rect(panel, "SurfaceCorner", corner,
                                        {corner.x > 0 ? -radius : radius, corner.y > 0 ? -radius : radius}, {disc, disc});
    ui.Image(round, color, "ui/round.svg")->raycastTarget = false;
  }
  engine::GameObject* across = ui.Stretch(panel, "SurfaceAcross");
  RectOf(across)->SetSizeDelta({0, -2 * radius});
  engine::GameObject* down = ui.Stretch(panel, "SurfaceDown");
  RectOf(down)->SetSizeDelta({-2 * radius, 0});
  for (engine::GameObject* fill : {across, down}) ui.Image(fill, color)->raycastTarget = false;
}

// Art of the widget's own proportions, drawn as one plain copy: the widgets'
// shared sliced look goes through the software renderer's triangle path,
// which cost as much per counting frame as the rest of the tool.
void PlainRounded(engine::GameObject* object, const char* art) {
  if (auto* image = object->GetComponent<engine::Image>()) {
    image->type = engine::Image::Type::Simple;
    image->SetSprite(art);
  }
}

// A caption and a field below it, at `column` (0..1) of the panel's width.
engine::InputField* BoundField(UiBuilder& ui, W& widgets, engine::GameObject* panel, const char* name, float column,
                               const char* labelTerm, const char* initial) {
  engine::Text* caption = ui.TermLabel(ui.Rect(panel, std::string(name) + "Label", {column, 1}, {0, -185}, {420, 70}),
                                       labelTerm, 40, W::kMuted);
  caption->bestFit = true;
  caption->minSize = 24;
  caption->maxSize = 40;
  engine::InputField* field = widgets.Field(panel, name, {0, 0}, {420, 150}, labelTerm);
  RectOf(field->gameObject())->SetAnchors({column, 1}, {column, 1});
  RectOf(field->gameObject())->SetAnchoredPosition({0, -305});
  PlainRounded(field->gameObject(), kFieldArt);
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  field->characterLimit = RandomNumberTemplate::kFieldCharacterLimit;
  if (engine::Text* text = field->textComponent()) {
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->minSize = 30;
    text->maxSize = 72;
  }
  if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder())) hint->alignment = engine::TextAnchor::MiddleCenter;
  field->SetText(initial);
  return field;
}

engine::GameObject* BuildRandomNumber(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W widgets(ui);
  // No image: the themed world background shows through, as behind the ball;
  // everything to read sits on the panel, legible over any theme.
  engine::GameObject* root = ui.Stretch(parent, RandomNumberTemplate::kName);
  auto* dialog = root->AddComponent<RandomNumberManager>();

  engine::GameObject* panel = Band(ui, root, "Panel", 40, 250, 40);
  RoundedSurface(ui, panel, W::kCard, 40);
  engine::Text* title =
      ui.TermLabel(ui.Rect(panel, "Title", {0.5f, 1}, {0, -75}, {900, 100}), "rng_title", 64, W::kLight);
  title->bestFit = true;
  title->minSize = 32;
  title->maxSize = 64;
  dialog->minNumberText = BoundField(ui, widgets, panel, "minNumberText", 0.25f, "rng_min", RandomNumberTemplate::kInitialMin);
  dialog->maxNumberText = BoundField(ui, widgets, panel, "maxNumberText", 0.75f, "rng_max", RandomNumberTemplate::kInitialMax);

  // Best fit over the panel's width: "-999999999" and the longest message both fit.
  engine::GameObject* display = Band(ui, panel, "generateNumberText", 400, 40, 30);
  engine::Text* shown = ui.Label(display, 300, W::kGold);
  shown->raycastTarget = false;
  shown->bestFit = true;
  shown->minSize = 28;
  shown->maxSize = 300;
  display->AddComponent<engine::Localize>();
  display->AddComponent<LocalizedText>();
  dialog->generateNumberText = engine::Ref<CounterText>(display->AddComponent<CounterText>());

  engine::Button* generate = widgets.TextButton(root, "_generateButton", {0, 0}, {640, 170}, "rng_generate");
  RectOf(generate->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(generate->gameObject())->SetAnchoredPosition({0, 125});
  PlainRounded(generate->gameObject(), kButtonArt);
  if (auto* label = generate->gameObject()->GetComponentInChildren<engine::Text>(true)) label->maxSize = 60;
  dialog->_generateButton = engine::Ref<engine::Button>(generate);
  // Beside the generate button: the panel fills the top.
  HistorySheetTemplate::AddTo(scene, root, ShownResult::kNumber, {110, 125}, {0, 0});
  root->SetActive(false);
  return root;
}

}  // namespace

void RandomNumberTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kName, BuildRandomNumber);
}

}  // namespace app
