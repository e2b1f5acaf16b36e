#include "app/themes/ThemesChecker.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "app/view/YoYoEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SizedArt.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

// Art swapped onto a sprite renderer that had none yet is rasterised at this width.
constexpr int kDefaultArtPixels = 512;

}  // namespace

void ThemesChecker::Awake() {
  CheckTheme();
  _initialized = true;
}

void ThemesChecker::OnEnable() {
  if (!subscribed_) {
    library::Messenger::AddListener(Messages::THEME_CHANGED, this, &ThemesChecker::CheckTheme);
    subscribed_ = true;
  }
  // An object that was inactive during a change catches up now.
  if (_initialized) CheckTheme();
}

void ThemesChecker::OnDisable() {
  if (!subscribed_) return;
  library::Messenger::RemoveListener(Messages::THEME_CHANGED, this, &ThemesChecker::CheckTheme);
  subscribed_ = false;
}

void ThemesChecker::CheckTheme() {
  if (_yoyo) Bob(ThemeUtils::GetCurrentTheme() == PurchaseName::Ball_Bobbles);
  if (!_setup) {
    if (_target != TargetType::BALL && _target != TargetType::BGCOIN) Warn("has no theme catalogue");
    return;
  }
  switch (_target) {
    case TargetType::BG: ShowArt(_setup->GetThemeBackground()); break;
    case TargetType::BALLBACK: ShowArt(_setup->GetThemeBallBack()); break;
    case TargetType::TEXTPANEL: ShowArt(_setup->GetThemeTextPanel()); break;
    case TargetType::SHADOW: ShowArt(_setup->GetThemeBallShadow()); break;
    case TargetType::PIECES_BACK: ShowArt(_setup->GetThemeBallPiecesBack()); break;
    case TargetType::PIECES_FORWARD: ShowArt(_setup->GetThemeBallPiecesForward()); break;
    case TargetType::PIECES_3: ShowArt(_setup->GetThemeBallPieces_3()); break;
    case TargetType::TEXT: TakeColour(false); break;
    case TargetType::IMAGE_THEME: TakeColour(true); break;
    case TargetType::BALL:
    case TargetType::BGCOIN: break;
  }
}

// A sprite renderer keeps its sprite's pixel size, scale and pivot, so the
// new art covers the same world area (a placeholder's size is not kept). A UI image (the text panel, or a
// picture target placed on the canvas) takes the art by name.
void ThemesChecker::ShowArt(const std::string& art) {
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) {
    const engine::SpritePtr& old = sprite->sprite();
    if (old && old->name == art) return;
    int width = kDefaultArtPixels, height = 0;
    float pixelsPerUnit = 100.0f;
    engine::Vector2 pivot{0.5f, 0.5f};
    if (old && old->texture && !old->texture->isPlaceholder()) {
      width = old->texture->width();
      height = old->texture->height();
      pixelsPerUnit = old->pixelsPerUnit;
      pivot = old->pivot;
    }
    engine::Renderer& renderer = engine().Subsystem<engine::Renderer>();
    // The look left is not coming back on this sprite: its art may leave
    // before the new look's is made, not a second later.
    if (old) renderer.sizedArt().LetGoOfUndrawn();
    engine::TexturePtr texture = renderer.textures().Get(art, width, height);
    sprite->SetSprite(engine::Sprite::FromArt(art, std::move(texture), pixelsPerUnit, pivot));
    return;
  }
  if (auto* image = gameObject()->GetComponent<engine::Image>()) {
    if (!image->sprite().empty() && image->sprite() != art)
      engine().Subsystem<engine::Renderer>().sizedArt().LetGoOfUndrawn();
    image->SetSprite(art);
    return;
  }
  Warn("has neither a sprite renderer nor an image to show its art on");
}

void ThemesChecker::TakeColour(bool onImage) {
  const engine::Color colour = _setup->GetDark() ? lightColor : darkColor;
  if (onImage) {
    if (auto* image = gameObject()->GetComponent<engine::Image>()) return image->SetColor(colour);
    return Warn("has no image to colour");
  }
  if (auto* text = gameObject()->GetComponent<engine::Text>()) return text->SetColor(colour);
  Warn("has no text to colour");
}

void ThemesChecker::Bob(bool on) {
  auto* yoyo = gameObject()->GetComponent<YoYoEffect>();
  if (!yoyo) return Warn("bobs but has no YoYoEffect");
  if (on) {
    yoyo->StartAnim();
  } else {
    yoyo->Stop();
    yoyo->Return();
  }
}

// Scene data mistakes are reported once per checker, not at every change.
void ThemesChecker::Warn(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("[ThemesChecker] '" + gameObject()->name() + "' " + what);
}

}  // namespace app
