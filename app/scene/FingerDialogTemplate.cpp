#include "app/scene/FingerDialogTemplate.hpp"

#include "app/fingers/FingerDialog.hpp"
#include "app/fingers/FingerPlace.hpp"
#include "app/fingers/TouchDetecter.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// Screen pixels per canvas unit where `object` is drawn: particles are sized
// in pixels, the layout in canvas units.
float PixelsPerUnit(const engine::GameObject* object) {
  const engine::Canvas* canvas = object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
  return canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
}

engine::GameObject* BuildRing(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = scene.CreateObject<engine::RectTransform>(FingerDialogTemplate::kRingName, parent);
  const float px = PixelsPerUnit(parent);
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  // Soft dots born on a thin rim, drifting a little and shrinking as they
  // fade: together they read as a glowing circle that breathes.
  particles->space = engine::RenderSpace::Screen;
  particles->additive = false;
  particles->shapeRadius = FingerDialogTemplate::kRingDiameter * 0.4f * px;
  particles->radiusThickness = 0.1f;
  particles->startSize = FingerDialogTemplate::kRingDiameter * 0.3f * px;
  particles->endSizeFactor = 0.6f;
  particles->startSpeed = 14 * px;
  particles->speedRandomness = 0.8f;
  particles->spreadDegrees = 180;
  particles->startLifetime = 0.8f;
  particles->lifetimeRandomness = 0.3f;
  particles->emissionRate = 220;
  // A ring shows whole from its first frame.
  particles->bursts = {{0, 80}};
  particles->maxParticles = 300;
  auto* place = root->AddComponent<FingerPlace>();
  place->_particle = engine::Ref<engine::ParticleSystem>(particles);
  return root;
}

engine::GameObject* BuildDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  W widgets(ui);
  // The root is named after its component; the container asks for it by the template's name.
  engine::GameObject* root = ui.Stretch(parent, "FingerDialog");
  auto* dialog = root->AddComponent<FingerDialog>();
  dialog->_touchPrefab = FingerDialogTemplate::kRingName;
  dialog->_minAmount = 2;
  dialog->_chooseTime = 5;
  dialog->_switchSpeed = FingerDialogTemplate::SwitchSpeed();
  dialog->_commonColor = FingerDialogTemplate::kCommon;
  dialog->_highlightedColor = FingerDialogTemplate::kHighlighted;
  dialog->_chosenColor = FingerDialogTemplate::kChosen;
  dialog->_darkCommonColor = FingerDialogTemplate::kDarkCommon;
  dialog->_darkHighlightedColor = FingerDialogTemplate::kDarkHighlighted;
  dialog->_darkChosenColor = FingerDialogTemplate::kDarkChosen;
  dialog->_setup = &ThemeCatalogue();

  // The whole tool is the touch area; see-through, so the themed background shows.
  engine::GameObject* area = ui.Stretch(root, "TouchDetecter");
  ui.Image(area, engine::Color::Clear());
  area->AddComponent<TouchDetecter>()->_dialog = engine::Ref<FingerDialog>(dialog);

  // A dark plate keeps the white title readable on pale and dark themes alike.
  engine::GameObject* title = ui.Rect(root, "_titleText", {0.5f, 1}, {0, -150}, {980, 190});
  widgets.Rounded(title, engine::Color(0.08f, 0.07f, 0.2f, 0.55f))->raycastTarget = false;
  engine::GameObject* titleLabel = ui.Stretch(title, "Label");
  static_cast<engine::RectTransform*>(titleLabel->transform())->SetSizeDelta({-60, -30});
  engine::Text* text = ui.TermLabel(titleLabel, "fingers_title", 56, W::kLight);
  text->bestFit = true;
  text->minSize = 28;
  text->maxSize = 56;
  dialog->_titleText = engine::Ref<engine::GameObject>(title);

  engine::Button* start = widgets.TextButton(root, "_startButton", {0, 0}, {560, 170}, "fingers_start");
  auto* startRect = static_cast<engine::RectTransform*>(start->transform());
  startRect->SetAnchors({0.5f, 0}, {0.5f, 0});
  startRect->SetAnchoredPosition({0, 170});
  // Held opaque while a selection runs, so the glow beneath rings it instead of showing through.
  start->colors.disabledColor = engine::Color::Bytes(214, 210, 240);
  dialog->_startButton = engine::Ref<engine::Button>(start);

  // Sparks around the button while a selection runs, drawn beneath it so they ring it.
  engine::GameObject* glowObject = ui.Stretch(start->gameObject(), "_buttonGlow");
  const float px = PixelsPerUnit(parent);
  auto* glow = glowObject->AddComponent<engine::ParticleSystem>();
  glow->space = engine::RenderSpace::Screen;
  glow->playOnAwake = false;
  glow->additive = false;
  glow->startColor = engine::Color::Bytes(255, 196, 64, 220);
  glow->shapeRadius = 300 * px;
  glow->radiusThickness = 0.5f;
  glow->startSize = 64 * px;
  glow->endSizeFactor = 0.3f;
  glow->startSpeed = 40 * px;
  glow->speedRandomness = 0.6f;
  glow->startLifetime = 0.6f;
  glow->lifetimeRandomness = 0.4f;
  glow->emissionRate = 260;
  glow->maxParticles = 300;
  dialog->_buttonGlow = engine::Ref<engine::ParticleSystem>(glow);

  root->SetActive(false);
  return root;
}

}  // namespace

engine::AnimationCurve FingerDialogTemplate::SwitchSpeed() {
  // Values are fractions of the selection's length (5 s): 0.025 is 125 ms,
  // 0.105 is 525 ms.
  return engine::AnimationCurve({{0.0f, 0.025f, 0.0f, 0.06f}, {0.5f, 0.05f, 0.1f, 0.1f}, {1.0f, 0.105f, 0.16f, 0.0f}});
}

void FingerDialogTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kName, BuildDialog);
  scene.templates().Register(kRingName, BuildRing);
}

}  // namespace app
