// A new look on the ball, drawn as a window draws it: the look left lets go
// of its art before the new look's is made, so the two looks' pictures are
// never in memory together, and the frame of the change already shows the
// whole new ball. The cache keeps nothing unheld here, so a texture still
// alive is one something still holds.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ball/BallChecker.hpp"
#include "app/ball/BallManagerDialog.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/core/FramePhase.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SizedArt.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/GameObject.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/render/RecordingRenderBackend.hpp"

namespace {

using app::PurchaseName;

const app::ThemeContent& Look(PurchaseName theme) {
  for (const app::ThemeContent& content : app::ThemeCatalogue().themes())
    if (content.Type == theme) return content;
  throw std::runtime_error("no catalogue entry");
}

// Whether a texture is part of `look`: its art files, or the copy its surface effect shades.
bool OfLook(const engine::Texture& texture, const app::ThemeContent& look) {
  return texture.name().find("/" + look.Name + "/") != std::string::npos ||
         texture.name().rfind(look.Name + "-ball", 0) == 0;
}

// Remembers, at every draw, how many of the watched textures are still alive.
class WatchingTarget : public test::RecordingRenderBackend {
 public:
  using RecordingRenderBackend::RecordingRenderBackend;
  void DrawTriangles(const engine::Texture* texture, const std::vector<engine::RenderVertex>& vertices,
                     const std::vector<int>& indices, engine::BlendMode blend) override {
    RecordingRenderBackend::DrawTriangles(texture, vertices, indices, blend);
    if (texture) drawnNames.insert(texture->name());
    std::size_t alive = 0;
    for (const auto& watched : watching)
      if (!watched.expired()) ++alive;
    mostAlive = std::max(mostAlive, alive);
  }

  std::vector<std::weak_ptr<const engine::Texture>> watching;
  std::set<std::string> drawnNames;  // since last cleared
  std::size_t mostAlive = 0;
};

class LookSwitchArtTest : public test::AppFixture {
 protected:
  void SetUp() override {
    draw = engine.AddFrameStep(engine::FramePhase::Render,
                               [this] { engine.Subsystem<engine::Renderer>().DrawFrame(target); });
  }
  void TearDown() override { engine.RemoveFrameStep(draw); }

  // The ball tool in `look`, drawn on a quarter of a phone's screen each way (quick).
  void OpenIn(PurchaseName look) {
    engine.preferences().SetString(app::ThemeUtils::kBallThemeKey, app::ToName(look));
    LoadMain();
  }

  // Every texture of `look` the last frame drew, and the ball's own face.
  std::vector<std::weak_ptr<const engine::Texture>> ArtOf(const app::ThemeContent& look) {
    std::vector<std::weak_ptr<const engine::Texture>> art;
    for (const auto& drawn : target.draws)
      if (drawn.texture && OfLook(*drawn.texture, look)) art.push_back(drawn.texture->weak_from_this());
    auto* checker = engine.scene().FindObjectOfType<app::BallChecker>(true);
    engine::GameObject* ball = checker ? checker->current().get() : nullptr;
    auto* mesh = ball ? ball->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
    if (mesh && mesh->material() && mesh->material()->mainTexture()) art.push_back(mesh->material()->mainTexture());
    return art;
  }

  WatchingTarget target{{270, 480}};
  engine::FrameStep draw;
};

TEST_F(LookSwitchArtTest, TheLookLeftLetsGoOfItsArtBeforeTheNewLooksIsDrawnAndTheNewBallShowsAtOnce) {
  // One session through plain art, a shaded surface (its baked copy) and a
  // look that glows, into and out of each.
  const PurchaseName looks[] = {PurchaseName::Ball_Regular, PurchaseName::Ball_Cooper, PurchaseName::Ball_Lava,
                                PurchaseName::Ball_Regular};
  OpenIn(looks[0]);
  for (std::size_t i = 1; i < std::size(looks); ++i) {
    const app::ThemeContent& from = Look(looks[i - 1]);
    const app::ThemeContent& to = Look(looks[i]);
    SCOPED_TRACE(from.Name + " -> " + to.Name);
    engine::TextureCache& cache = engine.Subsystem<engine::Renderer>().textures();
    cache.SetBudget(engine::TextureCache::kDefaultBudgetBytes);
    Frames(engine::SizedArt::kSteadyFrames + 2);  // its art made at the sizes it is drawn
    target.watching = ArtOf(from);
    ASSERT_GE(target.watching.size(), 5u) << "the background, the ball and its pieces were drawn";
    cache.SetBudget(0);
    target.mostAlive = 0;
    target.drawnNames.clear();

    app::ThemeUtils::SetCurrentTheme(looks[i]);
    Frames(1);

    EXPECT_EQ(target.mostAlive, 0u) << "art of the look left was still held while the new look was drawn";
    for (const std::string& part : {to.BackgroundSprite, to.BallBack, to.ShadowImage, to.PiecesImage,
                                    to.PiecesImage_3, to.PiecesImageForward})
      EXPECT_EQ(target.drawnNames.count(part), 1u) << part << " missing from the frame of the change";
    const bool faceShown = target.drawnNames.count(to.BallSprite) == 1 ||
                           target.drawnNames.count(to.Name + "-ball:shaded") == 1;
    EXPECT_TRUE(faceShown) << "the new ball's face missing from the frame of the change";
  }
}

}  // namespace
