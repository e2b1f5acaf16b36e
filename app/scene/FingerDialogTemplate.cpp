#include "app/scene/FingerDialogTemplate.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "app/core/ShownResult.hpp"
#include "app/fingers/FingerDialog.hpp"
#include "app/fingers/FingerPlace.hpp"
#include "app/fingers/TouchDetecter.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/HistorySheetTemplate.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"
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

// White art at exactly `pixels` across, tinted by the particles' colour: a
// particle drawn at its texture's size is a plain copy, not a rasterised quad.
engine::TexturePtr RadialArt(int pixels, const char* name, float (*alphaAt)(float radius)) {
  auto texture = std::make_shared<engine::Texture>(pixels, pixels, name);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels) - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels) - 0.5f;
      texture->SetPixel(x, y, engine::Color(1, 1, 1, alphaAt(std::sqrt(dx * dx + dy * dy) * 2)));
    }
  }
  return texture;
}

// A bright band at 0.72 of the radius inside a wide soft halo.
float RingAlpha(float r) {
  const float band = (r - 0.72f) / 0.11f, halo = (r - 0.72f) / 0.3f;
  const float a = std::exp(-band * band) + 0.35f * std::exp(-halo * halo);
  return r >= 1 ? 0 : std::min(1.0f, a) * std::min(1.0f, (1 - r) * 8);
}

float DotAlpha(float r) {
  const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
  return a * a;
}

// Art of each size made once for the run: rings come and go with every finger.
engine::TexturePtr CachedArt(int pixels, bool ring) {
  static std::map<std::pair<int, bool>, engine::TexturePtr> made;
  engine::TexturePtr& art = made[{pixels, ring}];
  if (!art) art = ring ? RadialArt(pixels, "finger_ring", RingAlpha) : RadialArt(pixels, "finger_spark", DotAlpha);
  return art;
}

engine::GameObject* BuildRing(engine::Scene& scene, engine::GameObject* parent) {
  engine::GameObject* root = scene.CreateObject<engine::RectTransform>(FingerDialogTemplate::kRingName, parent);
  const float px = PixelsPerUnit(parent);
  const int pixels = std::max(8, static_cast<int>(std::lround(FingerDialogTemplate::kRingDiameter * px)));
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  // Glowing rings born twice a second, each fading as the next ones come,
  // a little off centre: together one soft circle that shimmers.
  particles->space = engine::RenderSpace::Screen;
  particles->additive = false;
  particles->followEmitter = true;
  particles->texture = CachedArt(pixels, true);
  particles->startSize = static_cast<float>(pixels);
  particles->endSizeFactor = 1;
  particles->shapeRadius = 0.03f * static_cast<float>(pixels);
  particles->startSpeed = 0;
  particles->startLifetime = 1.5f;
  particles->lifetimeRandomness = 0.2f;
  particles->emissionRate = 2;
  // Whole from its first frame.
  particles->bursts = {{0, 2}};
  particles->maxParticles = 8;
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
  text->wrap = true;  // the long instructions of some languages take two lines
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
  const int spark = std::max(4, static_cast<int>(std::lround(40 * px)));
  glow->space = engine::RenderSpace::Screen;
  glow->playOnAwake = false;
  glow->additive = false;
  glow->texture = CachedArt(spark, false);
  glow->startColor = engine::Color::Bytes(255, 196, 64, 230);
  glow->startSize = static_cast<float>(spark);
  glow->endSizeFactor = 1;
  glow->shapeRadius = 260 * px;
  glow->radiusThickness = 0.5f;
  glow->startSpeed = 50 * px;
  glow->speedRandomness = 0.6f;
  glow->startLifetime = 0.6f;
  glow->lifetimeRandomness = 0.4f;
  glow->emissionRate = 200;
  glow->maxParticles = 200;
  dialog->_buttonGlow = engine::Ref<engine::ParticleSystem>(glow);

  // Under the title, which runs the width of the top.
  HistorySheetTemplate::AddTo(scene, root, ShownResult::kFingers, {110, -340});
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
