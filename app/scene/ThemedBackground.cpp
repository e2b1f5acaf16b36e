#include "app/scene/ThemedBackground.hpp"

#include <algorithm>

#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemesChecker.hpp"
#include "app/view/CamResizer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"

namespace app {
namespace {

// The sprite renderer draws the art rasterised at the pixels it covers on the
// screen, so the texture the sprite is made from only fixes its world size: a
// tenth of the reference screen does that at once, where rasterising the full
// 1080 x 1920 gradient first cost ~50 ms of start-up for pixels never drawn.
constexpr int kStandInPixelsWide = 108;
constexpr int kStandInPixelsHigh = 192;

}  // namespace

void ThemedBackground::Build(engine::Scene& scene) {
  engine::Renderer& renderer = scene.engine().Subsystem<engine::Renderer>();
  engine::GameObject* background = scene.CreateObject("Background");
  auto* sprite = background->AddComponent<engine::SpriteRenderer>();
  sprite->SetSortingLayer(-1);
  const std::string art = ThemeCatalogue().GetThemeBackground();
  sprite->SetSprite(engine::Sprite::FromArt(
      art, renderer.textures().GetSvg(art, kStandInPixelsWide, kStandInPixelsHigh), kStandInPixelsWide / kArtWidth));

  // The camera keeps 7.2 units across on tall screens and 12.8 up on wide ones.
  const engine::PixelSize screen = renderer.screenSize();
  const float halfHeight = CamResizer::ScreenHalfHeight();
  const float aspect = screen.width > 0 && screen.height > 0
                           ? static_cast<float>(screen.width) / static_cast<float>(screen.height)
                           : kArtWidth / kArtHeight;
  const float cover = std::max({1.0f, 2 * halfHeight / kArtHeight, 2 * halfHeight * aspect / kArtWidth});
  background->transform()->SetLocalScale({cover, cover, 1});

  auto* checker = background->AddComponent<ThemesChecker>();
  checker->_setup = &ThemeCatalogue();
  checker->_target = ThemesChecker::TargetType::BG;
}

}  // namespace app
