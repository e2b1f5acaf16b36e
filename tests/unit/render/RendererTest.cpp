/*
 * Runs the renderer against a backend that records calls instead of drawing, then inspects the
 * recorded textures, vertices and clears. Tests fill the engine's scene with sprites, ask for a
 * frame through DrawFrame or DrawIfChanged, and read the backend. Expected positions are in output
 * pixels, by default on a 1080x1920 screen where one world unit is 150 pixels and y grows
 * downwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/unit/render/RecordingRenderBackend.hpp"

namespace {

using engine::Color;
using engine::RenderItem;
using engine::RenderSpace;

class RendererTest : public ::testing::Test {
 protected:
  // The sprite is 100x50 pixels at 100 pixels per unit, so 1 x 0.5 world units. Each one gets a
  // texture of its own, which lets the sorting test tell draws apart by texture pointer.
  engine::SpriteRenderer* AddSprite(const std::string& name, engine::Vector3 at) {
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->transform()->SetLocalPosition(at);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(name, std::make_shared<engine::Texture>(100, 50, name), 100));
    return sprite;
  }

  engine::Engine engine;
  // Must stay declared after `engine`: members are initialised in order of declaration, and this
  // reference is taken from the engine.
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  test::RecordingRenderBackend backend;
};

TEST_F(RendererTest, AnUnchangedFrameIsNotDrawnAgain) {
  auto* sprite = AddSprite("Ball", {0, 0, 0});
  EXPECT_TRUE(renderer.DrawIfChanged(backend));
  EXPECT_FALSE(renderer.DrawIfChanged(backend));
  EXPECT_EQ(backend.presents, 1);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on each other in this order. By the redraw request the only sprite is
  // hidden, so that frame is drawn for the request alone, with nothing in the scene having
  // changed.
  for (const Change& c : {Change{"a move", [&] { sprite->transform()->SetLocalPosition({1, 0, 0}); }},
                          Change{"a colour", [&] { sprite->SetColor(Color(1, 0, 0, 1)); }},
                          Change{"new pixels", [&] { sprite->sprite()->texture->SetPixel(0, 0, Color::White()); }},
                          Change{"a hidden object", [&] { sprite->gameObject()->SetActive(false); }},
                          Change{"a redraw request", [&] { renderer.MarkDirty(); }},
                          Change{"a resize", [&] { backend.size = {900, 1600}; }}}) {
    c.apply();
    EXPECT_TRUE(renderer.DrawIfChanged(backend)) << c.what;
    // The second call shows that a change is used up by the one frame drawn for it.
    EXPECT_FALSE(renderer.DrawIfChanged(backend)) << c.what << ", then nothing";
  }
}

TEST_F(RendererTest, AFrameMakesTheArtItDrawsBeforeDrawingItAndNoOther) {
  const auto deferred = [](const std::string& name) {
    // The function passed last makes the real pixels. Until it has run the texture knows its size
    // but is not ready, so ready() reveals whether a frame asked for the pixels.
    return std::make_shared<engine::Texture>(100, 50, engine::PixelFormat::PremultipliedArgb, name, [] {
      return std::make_shared<engine::Texture>(100, 50, std::vector<std::uint32_t>(100 * 50, 0xFF00FF00u),
                                               engine::PixelFormat::PremultipliedArgb);
    });
  };
  auto* shown = AddSprite("Shown", {0, 0, 0});
  auto* hidden = AddSprite("Hidden", {1, 0, 0});
  shown->SetSprite(engine::Sprite::Create("Shown", deferred("shown"), 100));
  hidden->SetSprite(engine::Sprite::Create("Hidden", deferred("hidden"), 100));
  hidden->gameObject()->SetActive(false);
  EXPECT_FALSE(shown->sprite()->texture->ready());
  renderer.DrawFrame(backend);
  ASSERT_EQ(backend.draws.size(), 1u);
  EXPECT_TRUE(shown->sprite()->texture->ready());
  EXPECT_FALSE(hidden->sprite()->texture->ready());
}

TEST_F(RendererTest, ASpriteCoversItsSizeInWorldUnitsAroundItsPivot) {
  AddSprite("Card", {1, 2, 0});
  renderer.DrawFrame(backend);
  ASSERT_EQ(backend.draws.size(), 1u);
  // Starting values far outside the screen, so the first vertex replaces all four.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const auto& v : backend.draws[0].vertices) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  // 100x50 px at 100 px per unit is 1x0.5 units, i.e. 150x75 screen pixels.
  EXPECT_FLOAT_EQ(maxX - minX, 150);
  EXPECT_FLOAT_EQ(maxY - minY, 75);
  // The centre of the screen is (540, 960). World x = 1 moves the sprite 150 pixels right, and
  // world y = 2 moves it 300 pixels up, which is a smaller screen y.
  EXPECT_FLOAT_EQ((minX + maxX) / 2, 540 + 150);
  EXPECT_FLOAT_EQ((minY + maxY) / 2, 960 - 300);
}

TEST_F(RendererTest, TheWorldSortsByLayerOrderAndDepthAndTheScreenComesLast) {
  // Each sprite tests one key against the next. Far and Near differ only in depth, and the larger
  // z is drawn first; Front is deepest along with Top but has a higher order, so it follows Near;
  // Top has order 0 but a higher layer, so it follows Front.
  auto* far = AddSprite("Far", {0, 0, 5});
  auto* near = AddSprite("Near", {0, 0, -1});
  auto* front = AddSprite("Front", {0, 0, 9});
  front->SetOrderInLayer(3);
  auto* top = AddSprite("Top", {0, 0, 9});
  top->SetSortingLayer(1);
  renderer.collectScreen.Connect([](engine::Renderer& r) {
    RenderItem overlay;
    overlay.space = RenderSpace::Screen;
    overlay.key.sortingLayer = -100;  // screen items ignore world keys
    const engine::Color white = Color::White();
    overlay.vertices = {{{0, 0}, white, {}}, {{10, 0}, white, {}}, {{0, 10}, white, {}}};
    r.Submit(overlay);
  });
  renderer.DrawFrame(backend);
  ASSERT_EQ(backend.draws.size(), 5u);
  EXPECT_EQ(backend.draws[0].texture, far->sprite()->texture.get());
  EXPECT_EQ(backend.draws[1].texture, near->sprite()->texture.get());
  EXPECT_EQ(backend.draws[2].texture, front->sprite()->texture.get());
  EXPECT_EQ(backend.draws[3].texture, top->sprite()->texture.get());
  EXPECT_EQ(backend.draws[4].texture, nullptr) << "the canvas overlay is drawn after the world";
}

TEST_F(RendererTest, ALetterboxKeepsTheAspectAndCentresTheScreen) {
  renderer.SetLetterboxAspect(9.0f / 16.0f);
  backend.size = {2000, 1600};  // a wide window
  renderer.DrawFrame(backend);
  // The height limits the fit: 1600 * 9 / 16 = 900 pixels wide, which leaves (2000 - 900) / 2 =
  // 550 on each side.
  EXPECT_EQ(renderer.screenSize(), (engine::PixelSize{900, 1600}));
  EXPECT_FLOAT_EQ(renderer.viewport().x, 550);
  EXPECT_EQ(backend.clears.back(), Color::Black()) << "bars outside the screen";

  AddSprite("Mid", {0, 0, 0});
  renderer.DrawFrame(backend);
  float sumX = 0;
  for (const auto& v : backend.draws.back().vertices) sumX += v.position.x;
  // The mean of the x values is the sprite's centre only because a sprite is drawn with four
  // vertices.
  EXPECT_FLOAT_EQ(sumX / 4, 1000) << "the world centre is the window centre";

  // Zero turns the letterbox off, and screenSize() follows without another frame being drawn.
  renderer.SetLetterboxAspect(0);
  EXPECT_EQ(renderer.screenSize(), (engine::PixelSize{2000, 1600}));
}

TEST_F(RendererTest, TheCameraInUseIsTheOneSetWhileItLivesElseTheFirstInTheScene) {
  engine::GameObject* a = engine.scene().CreateObject("A");
  auto* first = a->AddComponent<engine::Camera>();
  engine::GameObject* b = engine.scene().CreateObject("B");
  auto* second = b->AddComponent<engine::Camera>();
  EXPECT_EQ(renderer.camera(), first);
  renderer.SetCamera(second);
  EXPECT_EQ(renderer.camera(), second);
  engine.scene().Destroy(b);
  // A whole frame runs between the destroy and the check, so this test does not settle what
  // camera() returns in between.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(renderer.camera(), first) << "a destroyed camera is not used";
}

// A picture faded out to no alpha is still in the scene but changes no
// pixel: it is not handed to the backend (a blend of its whole area for
// nothing), while an opaque copy at no alpha still replaces what is under it.
TEST_F(RendererTest, APictureFadedOutToNoAlphaIsNotDrawn) {
  auto* faded = AddSprite("Faded", {0, 0, 0});
  auto* shown = AddSprite("Shown", {1, 0, 0});
  struct Case {
    const char* what;
    float alpha;
    engine::BlendMode blend;
    // Draws expected from both sprites together: 1 means that only Shown reached the backend.
    std::size_t draws;
  };
  for (const Case& c : {Case{"faded out", 0.0f, engine::BlendMode::Alpha, 1},
                        Case{"faded out glow", 0.0f, engine::BlendMode::Additive, 1},
                        Case{"barely there", 0.01f, engine::BlendMode::Alpha, 2},
                        Case{"opaque copy at no alpha", 0.0f, engine::BlendMode::Opaque, 2}}) {
    // Colour and blend are both set for every case, so nothing carries over from the case before.
    faded->SetColor(Color(1, 1, 1, c.alpha));
    faded->SetBlend(c.blend);
    renderer.DrawFrame(backend);
    EXPECT_EQ(backend.draws.size(), c.draws) << c.what;
    // Faded's alpha is at most 0.01, so an alpha of 1 identifies Shown. Where both are drawn this
    // relies on Shown coming last, though the two share layer, order and depth and differ only in
    // having been created in this order.
    EXPECT_EQ(backend.draws.back().vertices[0].color.a, 1.0f) << c.what << ": the shown picture is still drawn";
  }
  (void)shown;
}

}  // namespace
