#include "app/scene/BallObjectTemplates.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/ball/BallMove.hpp"
#include "app/ball/BallObject.hpp"
#include "app/ball/BallShadow.hpp"
#include "app/scene/BallObjectAnimator.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallSurfaceShader.hpp"
#include "app/themes/ShaderAnimation.hpp"
#include "app/themes/ShaderCooperScript.hpp"
#include "app/themes/ShaderHoney.hpp"
#include "app/themes/ThemesChecker.hpp"
#include "app/view/YoYoEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/ComposedGroup.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using Target = ThemesChecker::TargetType;

constexpr float kD = BallObjectTemplates::kBallDiameter;
// The answer canvas: 100 canvas units to a world unit, so the panel's turn
// aside of 100 units moves it by one world unit.
constexpr float kCanvasScale = 0.01f;
constexpr float kCanvasSide = kD / kCanvasScale;
constexpr float kPanelSide = 0.74f * kCanvasSide;
constexpr float kShadowDrop = kD / 2 + 0.45f;
constexpr float kFullestSwell = 1.02f;  // the floating ball's largest scale

// Draw order of the parts, back to front.
enum Order : int { kPiecesBack = 10, kShadow = 20, kBallBack = 30, kBall = 40, kParticles = 45, kPieces3 = 50,
                   kPiecesForward = 60 };

// The panel art's inner border (a triangle pointing down, drawn in a
// 1024-pixel square) drawn in by 30 pixels towards its centre, in the unit
// square of the panel with y up.
const std::vector<engine::Vector2> kUsableTriangle = {
    {238.5f / 1024, 1 - 354.0f / 1024}, {512.0f / 1024, 1 - 828.0f / 1024}, {785.5f / 1024, 1 - 354.0f / 1024}};

const engine::Color kTextOnDark = engine::Color::Bytes(246, 244, 255);
const engine::Color kTextOnLight = engine::Color::Bytes(40, 30, 24);

// The themes whose answer triangle is a deep colour (see their text_panel art).
bool PanelIsDeep(PurchaseName theme) {
  return theme == PurchaseName::Ball_Regular || theme == PurchaseName::Ball_Cooper || theme == PurchaseName::Ball_Lava;
}

const ThemeContent* ThemeOf(PurchaseName theme) {
  for (const ThemeContent& content : ThemeCatalogue().themes())
    if (content.Type == theme) return &content;
  return nullptr;
}

ThemesChecker* Themed(engine::GameObject* object, Target target) {
  auto* checker = object->AddComponent<ThemesChecker>();
  checker->_setup = &ThemeCatalogue();
  checker->_target = target;
  return checker;
}

// The sprite renderer draws its art rasterised at the pixels it covers, so
// the texture a picture's sprite is made from only fixes its world size: a
// small stand-in does that at once, where four full rasters at start-up were
// pixels never drawn.
constexpr int kStandInPixels = 64;

// A world sprite `width` world units wide showing `art`, drawn at `order`.
engine::GameObject* Picture(engine::Scene& scene, engine::GameObject* parent, const char* name, const std::string& art,
                            float width, float aspect, int order, Target target) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetOrderInLayer(order);
  const int pixels = kStandInPixels;
  engine::TexturePtr texture =
      scene.engine().Subsystem<engine::Renderer>().textures().GetSvg(art, pixels, static_cast<int>(pixels * aspect));
  sprite->SetSprite(engine::Sprite::FromArt(art, texture, pixels / width));
  Themed(object, target);
  return object;
}

void AddSurfaceEffect(engine::GameObject* ball, PurchaseName theme, const engine::MaterialPtr& material) {
  switch (theme) {
    case PurchaseName::Ball_Soil:
    case PurchaseName::Ball_Fluffy:
    case PurchaseName::Ball_Lava:
    case PurchaseName::Ball_Cabbage: {
      auto* effect = ball->AddComponent<ShaderAnimation>();
      effect->_mat = material;
      effect->_ballName = theme;
      if (theme != PurchaseName::Ball_Cabbage) break;
      // Leaves drifting up around the ball once its colour has settled.
      engine::GameObject* leaves = ball->scene().CreateObject("_particle", ball);
      auto* particles = leaves->AddComponent<engine::ParticleSystem>();
      particles->SetOrderInLayer(kParticles);
      particles->playOnAwake = false;
      particles->startColor = engine::Color::Bytes(92, 160, 50, 235);
      particles->startLifetime = 2.4f;
      particles->lifetimeRandomness = 0.4f;
      particles->startSpeed = 0.7f;
      particles->speedRandomness = 0.5f;
      particles->startSize = 0.3f;
      particles->endSizeFactor = 0.5f;
      particles->emissionRate = 6;
      particles->shapeRadius = kD * 0.55f;
      particles->spreadDegrees = 50;
      particles->additive = false;
      effect->_particle = engine::Ref<engine::ParticleSystem>(particles);
      break;
    }
    case PurchaseName::Ball_Cooper:
      ball->AddComponent<ShaderCooperScript>()->_cooperShader = material;
      break;
    case PurchaseName::Ball_Honey:
      ball->AddComponent<ShaderHoney>()->_honeyShader = material;
      break;
    default:
      break;
  }
}

// The ball's own raster covers as many pixels as the ball does on this screen
// at its fullest swell, so neither drawing path scales it up and its rim stays
// smooth; bounded for a huge screen.
int BallArtPixels(const engine::Renderer& renderer) {
  const float covered = kD * kFullestSwell * renderer.PixelsPerUnit();
  return std::clamp(static_cast<int>(std::ceil(covered)), 64, 2048);
}

// The ball picture on its own material, so its surface effect changes only this ball.
// The ball's back swells with the ball: art rasterised once for its fullest
// swell and drawn a little smaller as it breathes, instead of art made
// afresh for each size the swell passes through (a fresh raster of a
// screen-sized picture costs more than a frame).
engine::GameObject* SwellingPicture(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                    const std::string& art, float width, int order, Target target) {
  engine::GameObject* object = scene.CreateObject(name, parent);
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->SetOrderInLayer(order);
  engine::Renderer& renderer = scene.engine().Subsystem<engine::Renderer>();
  const int pixels = std::clamp(static_cast<int>(std::ceil(width * kFullestSwell * renderer.PixelsPerUnit())), 64, 2048);
  sprite->SetSprite(engine::Sprite::Create(art, renderer.textures().GetSvg(art, pixels, pixels), pixels / width));
  Themed(object, target);
  return object;
}

engine::GameObject* BallPicture(engine::Scene& scene, engine::GameObject* moving, const ThemeContent& theme) {
  engine::GameObject* ball = scene.CreateObject("Ball", moving);
  auto material = std::make_shared<engine::Material>(theme.Name + "-ball");
  engine::Renderer& renderer = scene.engine().Subsystem<engine::Renderer>();
  const int pixels = BallArtPixels(renderer);
  material->SetMainTexture(renderer.textures().GetSvg(theme.BallSprite, pixels, pixels));
  ApplyBallSurfaceShader(*material, theme.Type);
  auto* mesh = ball->AddComponent<engine::MeshRenderer>();
  mesh->SetMesh(engine::Mesh::Quad(kD, kD));
  mesh->SetMaterial(material);
  mesh->SetOrderInLayer(kBall);
  Themed(ball, Target::BALL);
  AddSurfaceEffect(ball, theme.Type, material);
  return ball;
}

// The world-space canvas on the ball: the invisible button over the ball and
// the answer panel with its text.
void AnswerCanvas(engine::Scene& scene, engine::GameObject* moving, const ThemeContent& theme, BallObject& parts) {
  UiBuilder ui(scene);
  engine::GameObject* canvasObject = scene.CreateObject<engine::RectTransform>("AnswerCanvas", moving);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  auto* rect = static_cast<engine::RectTransform*>(canvasObject->transform());
  rect->SetSizeDelta({kCanvasSide, kCanvasSide});
  rect->SetLocalScale({kCanvasScale, kCanvasScale, 1});
  rect->SetLocalPosition({0, 0, 0});

  engine::GameObject* button = ui.Rect(canvasObject, "_button", {0.5f, 0.5f}, {0, 0}, {kCanvasSide, kCanvasSide});
  // Takes the taps and draws nothing: a see-through image would still cost a
  // blend of the whole ball every frame.
  button->AddComponent<engine::Graphic>();
  parts._button = engine::Ref<engine::Button>(ui.Button(button));

  engine::GameObject* answer = ui.Rect(canvasObject, "_parentAnswer", {0.5f, 0.5f}, {0, 0}, {kPanelSide, kPanelSide});
  parts._parentAnswer = engine::Ref<engine::GameObject>(answer);
  engine::GameObject* panel = ui.Stretch(answer, "_textPanel");
  engine::Image* panelImage = ui.Image(panel, engine::Color::White(), theme.TextPanel);
  panelImage->raycastTarget = false;
  Themed(panel, Target::TEXTPANEL);
  parts._textPanel = engine::Ref<engine::Image>(panelImage);

  // The text fills the triangle inside its inner border, clear of the
  // ornaments in its corners: up to three lines, as large as they fit.
  engine::GameObject* text = ui.Stretch(panel, "_answerText");
  // The text sits on the panel, not on the background, so its colour follows
  // the panel's art: light on the deep triangles, dark on the pale ones.
  engine::Text* label = ui.Label(text, 30, PanelIsDeep(theme.Type) ? kTextOnDark : kTextOnLight);
  label->raycastTarget = false;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->bestFit = true;
  label->minSize = 12;
  label->maxSize = 56;
  label->maxLines = 3;
  label->shape = kUsableTriangle;
  auto* localize = text->AddComponent<engine::Localize>();
  parts._answerText = engine::Ref<engine::Localize>(localize);
}

engine::GameObject* BuildBallObject(engine::Scene& scene, engine::GameObject* parent, PurchaseName themeName) {
  const ThemeContent* theme = ThemeOf(themeName);
  engine::GameObject* root = scene.CreateObject("BallObject", parent);
  root->transform()->SetLocalPosition({BallObjectTemplates::kBallX, BallObjectTemplates::kBallY, 0});
  auto* parts = root->AddComponent<BallObject>();
  if (!theme) return root;  // Entries() lists catalogue themes only

  // The whole scene around the ball bobs for Bobbles.
  YoYoEffect::Settings bob;
  bob._autoStart = false;
  bob._twoSided = true;
  bob._amplitude = {0.06f, 0.14f};
  bob._duration = 1.4f;
  root->AddComponent<YoYoEffect>(bob);
  Themed(root, Target::BALL)->_yoyo = themeName == PurchaseName::Ball_Bobbles;

  Picture(scene, root, "PiecesBack", theme->PiecesImage, 1.5f * kD, 1, kPiecesBack, Target::PIECES_BACK);

  engine::GameObject* moving = scene.CreateObject("_moving", root);
  parts->_moving = engine::Ref<engine::Transform>(moving->transform());
  auto* move = moving->AddComponent<BallMove>();
  move->_twoSided = true;
  move->_amplitude = {0.08f, 0.12f};
  move->_duration = 2.6f;
  move->_withScale = true;
  move->_maxScale = kFullestSwell;

  engine::GameObject* shadow =
      Picture(scene, root, "Shadow", theme->ShadowImage, 0.85f * kD, 0.25f, kShadow, Target::SHADOW);
  shadow->transform()->SetLocalPosition({0, -kShadowDrop, 0});
  shadow->AddComponent<BallShadow>()->_ball = parts->_moving;

  SwellingPicture(scene, moving, "BallBack", theme->BallBack, 1.25f * kD, kBallBack, Target::BALLBACK);
  BallPicture(scene, moving, *theme);
  // The two layers of pieces over the ball never move apart and nothing is
  // drawn between them: in software they are blended as one picture.
  engine::GameObject* piecesFront = scene.CreateObject("PiecesFront", root);
  piecesFront->AddComponent<engine::ComposedGroup>();
  Picture(scene, piecesFront, "Pieces3", theme->PiecesImage_3, 1.5f * kD, 1, kPieces3, Target::PIECES_3);
  Picture(scene, piecesFront, "PiecesForward", theme->PiecesImageForward, 1.5f * kD, 1, kPiecesForward,
          Target::PIECES_FORWARD);
  AnswerCanvas(scene, moving, *theme, *parts);

  auto* animator = root->AddComponent<engine::Animator>();
  BallObjectAnimator::Setup(*animator);
  parts->_anim = engine::Ref<engine::Animator>(animator);
  move->_animator = parts->_anim;
  return root;
}

}  // namespace

std::string BallObjectTemplates::TemplateName(PurchaseName theme) { return "BallObject." + ToName(theme); }

std::vector<BallChecker::Ball> BallObjectTemplates::Entries() {
  std::vector<BallChecker::Ball> entries;
  for (const ThemeContent& theme : ThemeCatalogue().themes())
    if (!IsCoinTheme(theme.Type) && theme.Type != PurchaseName::NONE) entries.push_back({TemplateName(theme.Type), theme.Type});
  return entries;
}

void BallObjectTemplates::Register(engine::Scene& scene) {
  for (const BallChecker::Ball& entry : Entries()) {
    const PurchaseName theme = entry.Type;
    scene.templates().Register(entry.Prefab, [theme](engine::Scene& s, engine::GameObject* parent) {
      return BuildBallObject(s, parent, theme);
    });
  }
}

}  // namespace app
