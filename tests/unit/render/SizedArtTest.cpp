#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SizedArt.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Transform.hpp"

namespace {

class SizedArtTest : public ::testing::Test {
 protected:
  SizedArtTest() {
    art = std::filesystem::temp_directory_path() / ("orbalis-sized-art-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(art) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                          "<rect width='10' height='10' fill='#3366ff'/></svg>";
  }
  ~SizedArtTest() override {
    std::error_code ignored;
    std::filesystem::remove(art, ignored);
  }
  // One frame in which `width` x `width` is asked for; the width of what came back.
  int Frame(int width) {
    const int got = sized.Get(art.string(), width, width)->width();
    sized.EndFrame();
    return got;
  }

  std::filesystem::path art;
  engine::TextureCache cache;
  engine::SizedArt sized{cache};
};

TEST_F(SizedArtTest, ASteadySizeGetsArtAtExactlyThatSizeAndAMovingOneStaysInSteps) {
  // The first frame built has nothing moving yet: its art is exact at once.
  EXPECT_EQ(Frame(200), 200);
  EXPECT_EQ(Frame(200), 200) << "and kept";
  // Later, new sizes come in 32-pixel steps until they have held for a few frames.
  EXPECT_EQ(Frame(400), 416);
  for (int i = 1; i < engine::SizedArt::kSteadyFrames - 1; ++i) EXPECT_EQ(Frame(400), 416) << "frame " << i;
  EXPECT_EQ(Frame(400), 400);
  EXPECT_EQ(sized.exactCount(), 2u) << "the first frame's and the one held since";

  // A size that changes every frame (a swell) never costs an exact raster.
  const std::size_t exact = sized.exactCount();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(Frame(500 + i), (500 + i + 31) / 32 * 32) << "frame " << i;
  EXPECT_LE(sized.exactCount(), exact);
}

TEST_F(SizedArtTest, ExactArtNotDrawnForAWhileIsLetGoAndAGapRestartsTheCount) {
  for (int i = 0; i < engine::SizedArt::kSteadyFrames; ++i) Frame(300);
  ASSERT_EQ(sized.exactCount(), 1u);
  for (std::uint64_t i = 0; i <= engine::SizedArt::kKeepFrames; ++i) sized.EndFrame();
  EXPECT_EQ(sized.exactCount(), 0u);
  // Asked for again: steps first, as for any size not seen lately.
  EXPECT_EQ(Frame(300), 320);
}

TEST_F(SizedArtTest, NewArtAtASizeHeldSteadyIsExactAtOnceButANewSizeStillSteps) {
  const auto other = std::filesystem::path(art).replace_extension(".other.svg");
  std::filesystem::copy_file(art, other, std::filesystem::copy_options::overwrite_existing);
  for (int i = 0; i <= engine::SizedArt::kSteadyFrames; ++i) Frame(300);
  // A new look on the same sprite: same size, other art.
  EXPECT_EQ(sized.Get(other.string(), 300, 300)->width(), 300) << "no stepped raster between two looks";
  sized.EndFrame();
  EXPECT_EQ(sized.Get(other.string(), 260, 260)->width(), 288) << "a size not seen before steps as ever";
  sized.EndFrame();
  std::filesystem::remove(other);
}

TEST_F(SizedArtTest, ExactArtIsTheCachesOwnAndLeavesMemoryOnceLetGo) {
  const engine::TexturePtr own = cache.GetSvg(art.string(), 300, 300);  // as a sprite holds its art
  for (int i = 0; i < engine::SizedArt::kSteadyFrames; ++i) Frame(300);
  EXPECT_EQ(sized.Get(art.string(), 300, 300), own) << "art held at that size is shared, not rasterised again";

  // A size that drifted away: its exact art, let go, leaves the cache's budget too.
  cache.SetBudget(0);
  for (int i = 0; i < engine::SizedArt::kSteadyFrames; ++i) Frame(200);
  std::weak_ptr<engine::Texture> drifted = sized.Get(art.string(), 200, 200);
  ASSERT_EQ(drifted.lock()->width(), 200);
  for (std::uint64_t i = 0; i <= engine::SizedArt::kKeepFrames + 1; ++i) sized.EndFrame();
  EXPECT_TRUE(drifted.expired());
  EXPECT_EQ(own->width(), 300) << "held art stays whatever the budget";
  EXPECT_EQ(cache.size(), 1u);
}

// A new look replaces what is shown: the art no longer drawn goes before the
// frame's new art is made, not kKeepFrames later, while what that frame
// drew stays; the next frames keep undrawn art as long as ever.
TEST_F(SizedArtTest, ArtLetGoOfWhenUndrawnLeavesAtThatFrameEndAndOnlyThen) {
  const auto left = std::filesystem::path(art).replace_extension(".left.svg");
  const auto hidden = std::filesystem::path(art).replace_extension(".hidden.svg");
  for (const auto& copy : {left, hidden})
    std::filesystem::copy_file(art, copy, std::filesystem::copy_options::overwrite_existing);
  cache.SetBudget(0);  // art no one holds leaves the cache at once
  const auto drawBoth = [&](const std::filesystem::path& other) {
    sized.Get(art.string(), 300, 300);
    sized.Get(other.string(), 200, 200);
  };
  for (int i = 0; i <= engine::SizedArt::kSteadyFrames; ++i) {
    drawBoth(left);
    sized.EndFrame();
  }
  std::weak_ptr<engine::Texture> kept = sized.Get(art.string(), 300, 300);
  std::weak_ptr<engine::Texture> leaving = sized.Get(left.string(), 200, 200);
  sized.EndFrame();
  ASSERT_EQ(kept.lock()->width(), 300);
  ASSERT_EQ(leaving.lock()->width(), 200);

  sized.LetGoOfUndrawn();
  sized.Get(art.string(), 300, 300);  // the frame of the change draws only this
  sized.EndFrame();
  EXPECT_TRUE(leaving.expired()) << "art not drawn in the frame of the change is let go at its end";
  EXPECT_FALSE(kept.expired()) << "art that frame drew stays";
  EXPECT_EQ(sized.exactCount(), 1u);

  // Once only: art hidden in a later frame waits out the usual keep.
  for (int i = 0; i <= engine::SizedArt::kSteadyFrames; ++i) {
    drawBoth(hidden);
    sized.EndFrame();
  }
  std::weak_ptr<engine::Texture> resting = sized.Get(hidden.string(), 200, 200);
  sized.Get(art.string(), 300, 300);
  sized.EndFrame();
  ASSERT_EQ(resting.lock()->width(), 200);
  for (std::uint64_t i = 0; i < engine::SizedArt::kKeepFrames; ++i) {
    sized.Get(art.string(), 300, 300);
    sized.EndFrame();
  }
  EXPECT_FALSE(resting.expired()) << "kept for kKeepFrames undrawn";
  sized.Get(art.string(), 300, 300);
  sized.EndFrame();
  EXPECT_TRUE(resting.expired());
  EXPECT_FALSE(kept.expired());
  for (const auto& copy : {left, hidden}) std::filesystem::remove(copy);
}

TEST(SpriteArtTest, ASpriteOfSvgArtIsDrawnFromArtAtTheSizeItCoversOnScreen) {
  const auto art = std::filesystem::temp_directory_path() / ("orbalis-sprite-art-" + std::to_string(::getpid()) + ".svg");
  std::ofstream(art) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                        "<circle cx='5' cy='5' r='5' fill='#ff8800'/></svg>";
  engine::Engine engine;
  engine::Renderer& renderer = engine.Subsystem<engine::Renderer>();
  engine::GameObject* object = engine.scene().CreateObject("Ball");
  object->transform()->SetLocalScale({2, 2, 1});
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  // 64 px of texture at 64 px per unit: one unit across, two with the scale.
  sprite->SetSprite(engine::Sprite::FromArt(art.string(), renderer.textures().GetSvg(art.string(), 64, 64), 64));
  const int expected = static_cast<int>(std::lround(2 * renderer.PixelsPerUnit()));
  int drawnWidth = 0;
  for (int i = 0; i < engine::SizedArt::kSteadyFrames; ++i) {
    renderer.BuildFrame();
    ASSERT_EQ(renderer.queue().items().size(), 1u);
    drawnWidth = renderer.queue().items()[0].texture->width();
  }
  EXPECT_EQ(drawnWidth, expected);
  std::filesystem::remove(art);
}

}  // namespace
