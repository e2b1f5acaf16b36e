#include "app/scene/RouletteDialogTemplate.hpp"

#include "app/core/ShownResult.hpp"
#include "app/localisation/Term.hpp"
#include "app/roulette/RouletteDialog.hpp"
#include "app/roulette/RouletteElement.hpp"
#include "app/roulette/WheelLabel.hpp"
#include "app/roulette/WheelSectorImage.hpp"
#include "app/roulette/WheelStageFitter.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "app/scene/HistorySheetTemplate.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

const engine::Color kInk{0.08f, 0.07f, 0.2f, 1};

// The spin starts briskly and runs out slowly: 1 − (1 − t)³, which the
// spin sound's fade follows too.
engine::AnimationCurve WheelEase() { return engine::AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}}); }

// A disc filled from its +x axis; its label lies a third of the way out.
engine::GameObject* BuildElement(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  engine::GameObject* root = ui.Stretch(parent, "RouletteElement");
  root->AddComponent<WheelSectorImage>();
  auto* element = root->AddComponent<RouletteElement>();
  element->_whiteColor = DefaultRoulettes::kWhite;
  element->_darkTextColor = DefaultRoulettes::kDarkText;

  engine::GameObject* label = ui.Rect(root, "_text", {0.5f, 0.5f}, {0, 0}, {300, 80});
  auto* text = label->AddComponent<WheelLabel>();
  text->SetColor(engine::Color::White());
  text->fontSize = RouletteElement::kLabelMaxSize;
  label->AddComponent<engine::Localize>();
  element->_text = engine::Ref<engine::Text>(text);
  return root;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  // No image: the themed world background shows through, as under the ball.
  engine::GameObject* root = ui.Stretch(parent, "RouletteDialog");
  auto* dialog = root->AddComponent<RouletteDialog>();
  dialog->_elementPrefab = RouletteDialogTemplate::kElement;
  dialog->_defaultSetup = DefaultRoulettes::Wheels();
  dialog->_wheelEase = WheelEase();

  // The title reads on a dark plate whatever the background. The art comes
  // in its own colours: untinted art is a plain copy in software, a tinted
  // or translucent one is blended pixel by pixel in every frame of a spin.
  engine::GameObject* plate = ui.Rect(root, "TitlePlate", {0.5f, 1}, {-50, -130}, {800, 150});
  ui.Image(plate, engine::Color::White(), "roulette/plate.svg")->raycastTarget = false;
  engine::GameObject* title = ui.Rect(plate, "_titleText", {0.5f, 0.5f}, {0, 0}, {740, 130});
  engine::Text* titleText = ui.Label(title, 72, engine::Color::White());
  titleText->bestFit = true;
  titleText->maxSize = 72;
  titleText->minSize = 28;
  titleText->raycastTarget = false;
  title->AddComponent<engine::Localize>();
  dialog->_titleText = engine::Ref<engine::Text>(titleText);

  // The gear sits where the ball's does, on a dark disc that keeps it readable.
  engine::GameObject* gear = ui.Rect(root, "_settingsButton", {1, 1}, {-110, -130}, {150, 150});
  gear->AddComponent<SafeAreaTopResizer>();
  ui.Image(gear, engine::Color::White(), "roulette/gear_disc.svg");
  ui.Image(ui.Rect(gear, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}), engine::Color::White(), "menu/settings.svg")
      ->raycastTarget = false;
  dialog->_settingsButton = engine::Ref<engine::Button>(ui.Button(gear));

  // The wheel and what frames it, fitted between the title and the button.
  const float size = RouletteDialogTemplate::kWheelSize;
  engine::GameObject* stage = ui.Rect(root, "WheelStage", {0.5f, 0.5f}, {0, 0}, {size, size});
  stage->AddComponent<WheelStageFitter>();
  auto* rim = ui.Rect(stage, "Rim", {0.5f, 0.5f}, {0, 0}, {size + 44, size + 44})->AddComponent<WheelSectorImage>();
  rim->SetColor(kInk);
  rim->holeFraction = (size - 8) / (size + 44);  // under the wheel's edge by 4 units, so no seam shows
  engine::GameObject* wheel = ui.Rect(stage, "_wheel", {0.5f, 0.5f}, {0, 0}, {size, size});
  dialog->_wheel = engine::Ref<engine::Transform>(wheel->transform());
  ui.Image(ui.Rect(stage, "Hub", {0.5f, 0.5f}, {0, 0}, {120, 120}), engine::Color::White(), "roulette/hub.svg")
      ->raycastTarget = false;
  // The pointer stands below the centre (at 270°) and points up into the wheel.
  ui.Image(ui.Rect(stage, "Pointer", {0.5f, 0.5f}, {0, -size / 2 - 20}, {90, 120}), engine::Color::White(),
           "roulette/pointer.svg")
      ->raycastTarget = false;

  engine::GameObject* start = ui.Rect(root, "_startButton", {0.5f, 0}, {0, 150}, {520, 160});
  ui.Image(start, engine::Color::White(), dialog->_startSprite);
  ui.TermLabel(ui.Rect(start, "Label", {0.5f, 0.5f}, {0, 0}, {480, 130}), Term("roulette_spin"), 64, kInk);
  engine::Button* startButton = ui.Button(start);
  // Off during a spin it shows its own dimmed art: a dimming tint would be
  // blended pixel by pixel in every frame of the spin.
  startButton->colors.disabledColor = engine::Color::White();
  dialog->_startButton = engine::Ref<engine::Button>(startButton);

  // Below the corner: the wheel's name plate runs the width of the top.
  HistorySheetTemplate::AddTo(scene, root, ShownResult::kRoulette, {110, -270});
  root->SetActive(false);
  return root;
}

}  // namespace

void RouletteDialogTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  scene.templates().Register(kElement, BuildElement);
}

}  // namespace app
