/*
 * Fills a scene with one example of each of several drawing features: text, an animated sprite, a
 * textured spinning cylinder, a sector disc and particles, all seen by one camera. Build fetches
 * the renderer from the scene's engine and calls one helper per feature; only the sprite and the
 * coin need the renderer, for their SVG textures. The helpers do not depend on each other's
 * objects, and the motion comes from the components they attach and configure, not from code that
 * runs here later.
 */
#include "app/demo/RenderDemoScene.hpp"

#include "app/demo/DemoMaterialPulse.hpp"
#include "app/demo/DemoSpinner.hpp"
#include "app/view/CamResizer.hpp"
#include "app/view/YoYoEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SectorDisc.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/scene/Scene.hpp"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// At this scale the star's 256-pixel texture spans 2 world units.
constexpr float kArtPixelsPerUnit = 128.0f;

void AddCamera(engine::Scene& scene) {
  GameObject* camera = scene.CreateObject("Main Camera");
  // The other objects sit at z = 0, ten units from the camera.
  camera->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->SetBackgroundColor(Color::Bytes(24, 26, 44));
  camera->AddComponent<CamResizer>();
}

void AddSprite(engine::Scene& scene, engine::Renderer& renderer) {
  GameObject* star = scene.CreateObject("Star");
  star->transform()->SetLocalPosition({RenderDemoScene::kSpriteX, RenderDemoScene::kSpriteY, 0});
  auto* sprite = star->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Sprite::Create("star", renderer.textures().GetSvg("render-demo/star.svg", 256, 256),
                                           kArtPixelsPerUnit));
  // A gentle beat through the animator: an idle state and a pulse state.
  // (Scale only: a turned sprite costs several times more in software.)
  auto idle = std::make_shared<engine::AnimationClip>("Idle", true);
  // Two equal keys hold the scale at 1 for the whole second, so Idle is a real state that shows no
  // movement.
  idle->AddTrack("", {{0, 1.0f}, {1, 1.0f}}, engine::AnimationClip::LocalScaleUniform());
  auto pulse = std::make_shared<engine::AnimationClip>("Pulse", true);
  // Grows to 1.15 at half a second and is back at 1 after a full one. The first and last keys
  // match so that a repeat shows no jump.
  pulse->AddTrack("", {{0, 1.0f}, {0.5f, 1.15f}, {1.0f, 1.0f}}, engine::AnimationClip::LocalScaleUniform());
  auto* animator = star->AddComponent<engine::Animator>();
  animator->AddState("Idle", idle);
  animator->AddState("Pulse", pulse);
  animator->AddTransition({"Idle", "Pulse", {{"beat", true}}, false});
  animator->AddTransition({"Pulse", "Idle", {{"beat", false}}, true});
  // Satisfies the condition on the transition out of Idle, so the star goes on to Pulse.
  animator->SetBool("beat", true);
  // It floats as decorations do across the app: two independent back-and-forth loops.
  YoYoEffect::Settings floating;
  // The settings are handed over when the component is added, so they must be filled in before
  // that call. The second amplitude is larger than the first, while both share one duration.
  floating._amplitude = {0.12f, 0.2f};
  floating._duration = 1.6f;
  star->AddComponent<YoYoEffect>(floating);
}

void AddCoin(engine::Scene& scene, engine::Renderer& renderer) {
  GameObject* coin = scene.CreateObject("Coin");
  coin->transform()->SetLocalPosition({RenderDemoScene::kCoinX, RenderDemoScene::kCoinY, 0});
  auto* mesh = coin->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Cylinder(RenderDemoScene::kCoinRadius, 0.16f, 64));
  auto heads = std::make_shared<engine::Material>("coin-heads");
  heads->SetMainTexture(renderer.textures().GetSvg("render-demo/coin-heads.svg", 256, 256));
  // Matches the default `low` of DemoMaterialPulse, so the shine starts at the value where the
  // pulse begins its swing.
  heads->SetFloat("_ShineLocation", -0.3f);
  auto tails = std::make_shared<engine::Material>("coin-tails");
  tails->SetMainTexture(renderer.textures().GetSvg("render-demo/coin-tails.svg", 256, 256));
  tails->SetFloat("_InnerOutlineGlow", 0.6f);
  tails->SetColor("_GlowColor", Color(0.75f, 0.9f, 1.0f));
  auto rim = std::make_shared<engine::Material>("coin-rim");
  rim->SetMainTexture(renderer.textures().GetSvg("render-demo/coin-rim.svg", 64, 16));
  // The faces fill the disc to its rim, so they need no blending.
  for (const auto& material : {heads, tails, rim}) material->SetBlend(engine::BlendMode::Opaque);
  // The materials are told apart by position, so this order decides which picture lands on which
  // part of the cylinder.
  mesh->SetMaterials({heads, tails, rim});
  // Replaces the spinner's default speed; only the y component is set, so the coin turns about
  // that one axis.
  coin->AddComponent<DemoSpinner>()->degreesPerSecond = {0, RenderDemoScene::kCoinDegreesPerSecond, 0};
  auto* shine = coin->AddComponent<DemoMaterialPulse>();
  // This is the same material object that was given to the mesh, not a copy, so changing its
  // property affects the heads face alone. The pulse's other members keep their defaults:
  // `_ShineLocation` swings from -0.3 to 1.3 and back every 2 seconds.
  shine->material = heads;
}

void AddWheel(engine::Scene& scene) {
  GameObject* wheel = scene.CreateObject("Wheel");
  wheel->transform()->SetLocalPosition({RenderDemoScene::kWheelX, RenderDemoScene::kWheelY, 0});
  auto* disc = wheel->AddComponent<engine::SectorDisc>();
  disc->radius = RenderDemoScene::kWheelRadius;
  // Six colours in equal shares make sectors of 360 / 6 = 60 degrees, laid out from the given
  // start angle.
  disc->SetEqualSectors({Color::Bytes(230, 57, 70), Color::Bytes(244, 162, 97), Color::Bytes(233, 216, 60),
                         Color::Bytes(42, 157, 143), Color::Bytes(69, 123, 230), Color::Bytes(150, 80, 200)},
                        RenderDemoScene::kWheelStartDegrees);
  disc->SetOrderInLayer(0);
}

void AddSparks(engine::Scene& scene) {
  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform()->SetLocalPosition({0, -5.2f, 0});
  auto* particles = sparks->AddComponent<engine::ParticleSystem>();
  particles->startColor = Color(1.0f, 0.75f, 0.3f, 1);
  particles->startLifetime = 1.6f;
  particles->lifetimeRandomness = 0.4f;
  particles->startSpeed = 2.4f;
  particles->speedRandomness = 0.5f;
  particles->startSize = 0.28f;
  particles->endSizeFactor = 0.3f;
  // Before randomness, 40 particles a second living 1.6 seconds come to about 64 alive at once.
  // The burst puts 30 more in at time zero, so the effect does not have to build up from nothing.
  particles->emissionRate = 40;
  particles->bursts = {{0.0f, 30}};
  particles->spreadDegrees = 35;
  particles->gravity = 1.2f;
  particles->shapeRadius = 0.4f;
  // Set above the wheel's order of 0, so the two have a defined order where they overlap.
  particles->SetOrderInLayer(5);
}

void AddText(engine::Scene& scene) {
  // One line each in Latin, Cyrillic and Greek shows whether text drawing copes with all three
  // scripts. The rows are 0.7 apart (5.5, 4.8, 4.1) for a text height of 0.5, so a taller text
  // needs wider steps.
  const struct {
    const char* name;
    const char* text;
    float y;
  } lines[] = {
      {"TextLatin", "Decide with a spin", 5.5f},
      {"TextCyrillic", "Решай одним броском", 4.8f},
      {"TextGreek", "Αποφάσισε με μια ρίψη", 4.1f},
  };
  for (const auto& line : lines) {
    GameObject* object = scene.CreateObject(line.name);
    object->transform()->SetLocalPosition({0, line.y, 0});
    auto* text = object->AddComponent<engine::WorldText>();
    text->SetText(line.text);
    text->height = 0.5f;
    text->color = Color(0.95f, 0.96f, 1.0f);
  }
}

}  // namespace

void RenderDemoScene::Build(engine::Scene& scene) {
  engine::Renderer& renderer = scene.engine().Subsystem<engine::Renderer>();
  AddCamera(scene);
  AddText(scene);
  AddSprite(scene, renderer);
  AddCoin(scene, renderer);
  AddWheel(scene);
  AddSparks(scene);
}

}  // namespace app
