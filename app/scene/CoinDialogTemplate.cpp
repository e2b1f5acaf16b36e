#include "app/scene/CoinDialogTemplate.hpp"

#include <memory>
#include <string>
#include <vector>

#include "app/coin/Coin.hpp"
#include "app/coin/CoinLandingEffect.hpp"
#include "app/coin/CoinManagerDialog.hpp"
#include "app/coin/CoinShadow.hpp"
#include "app/coin/CoinSparks.hpp"
#include "app/core/ShownResult.hpp"
#include "app/localisation/Term.hpp"
#include "app/scene/CoinSettingsTemplate.hpp"
#include "app/scene/HistorySheetTemplate.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/CoinTheme.hpp"
#include "app/view/SafeAreaTopResizer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;

constexpr float kR = CoinDialogTemplate::kCoinRadius;
constexpr int kFacePixels = 512;  // about the coin's size on a phone at its nearest
constexpr int kSegments = 64;
constexpr int kFaceRings = 3;     // lets the highlight vary across a face
// Draw order in the coin's scene, back to front.
enum Order : int { kShadow = 10, kRing = 15, kCoin = 20, kGlints = 30, kSparks = 40 };

const Color kButtonFace = Color::Bytes(255, 209, 102);
const Color kButtonText = Color::Bytes(40, 30, 24);

engine::MaterialPtr Art(engine::Scene& scene, const std::string& name, const std::string& art, int width, int height) {
  auto material = std::make_shared<engine::Material>(name);
  material->SetMainTexture(scene.engine().Subsystem<engine::Renderer>().textures().GetSvg(art, width, height));
  return material;
}

// Metal: lit, with a warm highlight; faces fill the disc to its rim.
engine::MaterialPtr Metal(engine::Scene& scene, const std::string& name, const std::string& art, int width, int height,
                          float specular, float shininess) {
  engine::MaterialPtr material = Art(scene, name, art, width, height);
  material->SetLit(true);
  material->SetFloat("_Specular", specular);
  material->SetFloat("_Shininess", shininess);
  material->SetColor("_SpecColor", Color(1.0f, 0.95f, 0.82f));
  return material;
}

// A flat square seen from either side: effects that lie on the table around
// a coin that may have landed on either face.
std::shared_ptr<engine::Mesh> TwoSidedQuad(float side) {
  auto mesh = engine::Mesh::Quad(side, side);
  std::vector<int>& tris = mesh->submeshes.front();
  tris.insert(tris.end(), {0, 2, 1, 0, 3, 2});
  return mesh;
}

// A single burst of golden specks thrown out from a disc round the emitter.
struct Burst {
  int count = 0;
  Color color = Color::White();
  float lifetime = 0;           // seconds, less up to `lifetimeRandomness` of it at random
  float lifetimeRandomness = 0;
  float speed = 0;              // world units per second, less up to 60 % at random
  float size = 0;               // world units at birth
  float endSizeFactor = 1;      // size at death over size at birth
  float gravity = 0;            // world units per second², pulling down
  float radius = 0;             // of the disc the specks are born on
  int order = 0;
};

engine::ParticleSystem* AddBurst(GameObject* object, const Burst& burst) {
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;  // born where the coin is, once put there
  particles->additive = false;     // added light would vanish on the light backgrounds
  particles->looping = false;
  particles->duration = 0.1f;
  particles->emissionRate = 0;
  particles->bursts = {{0.0f, burst.count}};
  particles->startColor = burst.color;
  particles->startLifetime = burst.lifetime;
  particles->lifetimeRandomness = burst.lifetimeRandomness;
  particles->startSpeed = burst.speed;
  particles->speedRandomness = 0.6f;
  particles->startSize = burst.size;
  particles->endSizeFactor = burst.endSizeFactor;
  particles->gravity = burst.gravity;
  particles->shapeRadius = burst.radius;
  particles->spreadDegrees = 180;
  particles->SetOrderInLayer(burst.order);
  return particles;
}

void AddCoinLooks(engine::Scene& scene, CoinTheme& theme) {
  theme._setup = &ThemeCatalogue();
  for (const ThemeContent& look : ThemeCatalogue().themes()) {
    if (!IsCoinTheme(look.Type)) continue;
    const std::string root = "themes/coin/" + look.Name + "/";
    theme._materials.push_back(Metal(scene, look.Name + "-heads", look.SettingsImage, kFacePixels, kFacePixels, 0.55f, 26));
    theme._backMaterials.push_back(Metal(scene, look.Name + "-tails", root + "back.svg", kFacePixels, kFacePixels, 0.55f, 26));
    theme._rimMaterials.push_back(Metal(scene, look.Name + "-rim", root + "rim.svg", 512, 32, 0.8f, 14));
  }
}

void AddLandingEffect(engine::Scene& scene, GameObject* coin, Coin& parts) {
  GameObject* effect = scene.CreateObject("_effectComplete", coin);
  auto* landing = effect->AddComponent<CoinLandingEffect>();

  GameObject* ring = scene.CreateObject("Ring", effect);
  auto* ringMesh = ring->AddComponent<engine::MeshRenderer>();
  ringMesh->SetMesh(TwoSidedQuad(2.6f * kR));
  landing->_ringMaterial = Art(scene, "coin-landing-ring", "themes/coin/landing_ring.svg", 256, 256);
  ringMesh->SetMaterial(landing->_ringMaterial);
  ringMesh->SetOrderInLayer(kRing);
  ringMesh->SetPerspectiveFromEye(true);
  landing->_ring = engine::Ref<GameObject>(ring);

  GameObject* glints = scene.CreateObject("Glints", effect);
  // Small and quick: they only catch the eye round the rim as the coin settles.
  auto* particles = AddBurst(glints, {.count = 14,
                                      .color = Color(1.0f, 0.8f, 0.3f, 1),
                                      .lifetime = 0.55f,
                                      .lifetimeRandomness = 0.4f,
                                      .speed = 2.2f,
                                      .size = 0.22f,
                                      .endSizeFactor = 0.2f,
                                      .radius = kR * 0.8f,
                                      .order = kGlints});
  landing->_glints = engine::Ref<engine::ParticleSystem>(particles);

  effect->SetActive(false);
  parts._effectComplete = engine::Ref<GameObject>(effect);
}

GameObject* BuildGame(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.CreateObject(CoinDialogTemplate::kGame, parent);

  // From the upper left, in front: the coin's face catches it as it turns towards the viewer.
  GameObject* lightObject = scene.CreateObject("Light", root);
  auto* light = lightObject->AddComponent<engine::DirectionalLight>();
  light->direction = {0.35f, -0.75f, 0.55f};
  light->intensity = 0.75f;
  light->ambient = Color(0.42f, 0.42f, 0.46f, 1);

  GameObject* coin = scene.CreateObject("Coin", root);
  coin->SetTag(CoinManagerDialog::kCoinTag);
  coin->transform()->SetLocalPosition({0, CoinManagerDialog::kLandingHeight, 0});
  coin->transform()->SetLocalEulerAngles({CoinManagerDialog::kRestAngle, 0, 0});
  auto* mesh = coin->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(kR, CoinDialogTemplate::kCoinThickness, kSegments, kFaceRings));
  mesh->SetOrderInLayer(kCoin);
  mesh->SetPerspectiveFromEye(true);
  auto* theme = coin->AddComponent<CoinTheme>();
  AddCoinLooks(scene, *theme);
  auto* parts = coin->AddComponent<Coin>();
  parts->_effectSparks = CoinDialogTemplate::kSparks;
  AddLandingEffect(scene, coin, *parts);

  // Lies on the table as the coin does, under it.
  GameObject* shadow = scene.CreateObject("Shadow", root);
  shadow->SetTag(CoinManagerDialog::kShadowTag);
  shadow->transform()->SetLocalPosition(CoinDialogTemplate::kShadowRest);
  shadow->transform()->SetLocalEulerAngles({CoinManagerDialog::kRestAngle, 0, 0});
  auto* shadowMesh = shadow->AddComponent<engine::MeshRenderer>();
  shadowMesh->SetMesh(engine::Mesh::Quad(2.5f * kR, 2.5f * kR));
  engine::MaterialPtr shade = Art(scene, "coin-shadow", "themes/coin/shadow.svg", 128, 128);
  shadowMesh->SetMaterial(shade);
  shadowMesh->SetOrderInLayer(kShadow);
  shadowMesh->SetPerspectiveFromEye(true);
  auto* follow = shadow->AddComponent<CoinShadow>();
  follow->_coin = engine::Ref<engine::Transform>(coin->transform());
  follow->_material = shade;
  follow->_restHeight = CoinManagerDialog::kLandingHeight;
  return root;
}

GameObject* BuildSparks(engine::Scene& scene, GameObject* parent) {
  GameObject* root = scene.CreateObject(CoinDialogTemplate::kSparks, parent);
  // Bigger and further flung than the glints, and falling: the top of the throw.
  auto* particles = AddBurst(root, {.count = 26,
                                    .color = Color(1.0f, 0.74f, 0.18f, 1),
                                    .lifetime = 0.8f,
                                    .lifetimeRandomness = 0.5f,
                                    .speed = 3.2f,
                                    .size = 0.26f,
                                    .endSizeFactor = 0.15f,
                                    .gravity = 3.0f,
                                    .radius = kR * 0.5f,
                                    .order = kSparks});
  root->AddComponent<CoinSparks>()->_particles = engine::Ref<engine::ParticleSystem>(particles);
  return root;
}

GameObject* BuildDialog(engine::Scene& scene, GameObject* parent) {
  UiBuilder ui(scene);
  // No image: the world background and the coin show through.
  GameObject* root = ui.Stretch(parent, CoinDialogTemplate::kDialog);
  auto* dialog = root->AddComponent<CoinManagerDialog>();
  dialog->_coinGame = CoinDialogTemplate::kGame;
  dialog->_moveEaseUp = CoinDialogTemplate::MoveEaseUp();
  dialog->_moveEaseDown = CoinDialogTemplate::MoveEaseDown();
  dialog->_rotateEase = CoinDialogTemplate::RotateEase();
  dialog->_shadowTargetPos = CoinDialogTemplate::kShadowTarget;
  dialog->_themes = &ThemeCatalogue();

  // Low in the tools area, clear of the coin on a tablet's shorter canvas too.
  GameObject* play = ui.Rect(root, "_play", {0.5f, 0}, {0, 115}, {520, 130});
  ui.Image(play, kButtonFace, "ui/rounded.svg");
  engine::Button* playButton = ui.Button(play);
  // Locked during a throw: it shows so, dimmed.
  playButton->colors.disabledColor = Color(0.75f, 0.72f, 0.68f, 0.6f);
  dialog->_play = engine::Ref<engine::Button>(playButton);
  engine::Text* label = ui.TermLabel(ui.Rect(play, "Label", {0.5f, 0.5f}, {0, 0}, {460, 110}), Term("coin_flip"), 64,
                                     kButtonText);
  label->raycastTarget = false;
  label->bestFit = true;
  label->minSize = 30;
  label->maxSize = 64;

  // A dark disc under the gear keeps it readable on light and dark backgrounds alike.
  GameObject* gear = ui.Rect(root, "_settingsButton", {1, 1}, {-110, -110}, {150, 150});
  gear->AddComponent<SafeAreaTopResizer>();
  ui.Image(gear, Color(0.08f, 0.07f, 0.2f, 0.45f), "ui/round.svg");
  ui.Image(ui.Rect(gear, "Icon", {0.5f, 0.5f}, {0, 0}, {120, 120}), Color::White(), "menu/settings.svg")
      ->raycastTarget = false;
  dialog->_settingsButton = engine::Ref<engine::Button>(ui.Button(gear));
  HistorySheetTemplate::AddTo(scene, root, ShownResult::kCoin);
  root->SetActive(false);
  return root;
}

}  // namespace

engine::AnimationCurve CoinDialogTemplate::MoveEaseUp() { return {{0, 0, 0, 2}, {1, 1, 0, 0}}; }

engine::AnimationCurve CoinDialogTemplate::MoveEaseDown() { return {{0, 0, 0, 0}, {1, 1, 2, 0}}; }

engine::AnimationCurve CoinDialogTemplate::RotateEase() { return {{0, 0, 0, 1.15f}, {1, 1, 0.55f, 0}}; }

void CoinDialogTemplate::Register(engine::Scene& scene) {
  scene.templates().Register(kDialog, BuildDialog);
  scene.templates().Register(kGame, BuildGame);
  scene.templates().Register(kSparks, BuildSparks);
}

void CoinDialogTemplate::RegisterTool(engine::Scene& scene) {
  Register(scene);
  CoinSettingsTemplate::Register(scene);
}

}  // namespace app
