/*
 * Checks how a material bakes its effects into a shaded copy of its texture. The tests set
 * properties by name on a plain grey picture, ask for the shaded texture and read single pixels
 * back. They also pin down when a bake takes place: not for a tint alone, not for an unchanged
 * value, but again when the art itself changes.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.hpp"

namespace {

using engine::Color;
using engine::Material;

// At 0.4 the grey leaves room both ways: doubled it gives 0.8, still below full white, so the
// expected values are not cut off.
std::shared_ptr<engine::Texture> Grey(int size) {
  auto texture = std::make_shared<engine::Texture>(size, size, "grey");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, Color(0.4f, 0.4f, 0.4f, 1));
  return texture;
}

float Brightness(const engine::Texture& t, int x, int y) { return t.GetPixel(x, y).r; }

TEST(MaterialTest, WithoutEffectsTheArtIsDrawnAsItIs) {
  Material plain;
  plain.SetMainTexture(Grey(8));
  plain.SetColor(Color(1, 0, 0, 1));
  // Compares pointers, so an equal-looking copy would fail.
  EXPECT_EQ(plain.ShadedTexture(), plain.mainTexture()) << "a tint alone needs no baked copy";
}

TEST(MaterialTest, TheShineBandMovesWithItsProperty) {
  Material m;
  m.SetMainTexture(Grey(64));
  m.SetFloat("_ShineLocation", 0.25f);
  // The band runs diagonally: (u + 1 - v) / 2 is where it is along the art.
  auto early = m.ShadedTexture();
  // Pixel (16, 48) of 64 has u 0.25 and v 0.75, so it lies at (0.25 + 0.25) / 2 = 0.25, right on
  // the band. Pixel (48, 16) lies at 0.75 and takes over when the band moves there.
  EXPECT_GT(Brightness(*early, 16, 48), 0.85f) << "bright where the band is";
  EXPECT_NEAR(Brightness(*early, 48, 16), 0.4f, 0.01f) << "untouched away from it";

  m.SetFloat("_ShineLocation", 0.75f);
  auto late = m.ShadedTexture();
  EXPECT_NEAR(Brightness(*late, 16, 48), 0.4f, 0.01f);
  EXPECT_GT(Brightness(*late, 48, 16), 0.85f);

  m.SetFloat("_ShineLocation", 1.5f);
  // The corner (63, 0) lies at about 0.99, the far end of the diagonal, so a band at 1.5 is past
  // all of the art.
  EXPECT_NEAR(Brightness(*m.ShadedTexture(), 63, 0), 0.4f, 0.02f) << "parked off the art";
}

TEST(MaterialTest, GlowLightsTheRimAndGrowsWithItsValue) {
  Material m;
  m.SetMainTexture(Grey(64));
  m.SetColor("_GlowColor", Color(1, 1, 0, 1));
  m.SetFloat("_InnerOutlineGlow", 0.5f);
  // Kept as a number, so the stronger glow baked below cannot change it. The pixel is one in from
  // the left edge, halfway up.
  const float half = Brightness(*m.ShadedTexture(), 1, 32);
  EXPECT_NEAR(Brightness(*m.ShadedTexture(), 32, 32), 0.4f, 0.01f) << "the centre stays as drawn";
  m.SetFloat("_InnerOutlineGlow", 1.0f);
  const float full = Brightness(*m.ShadedTexture(), 1, 32);
  EXPECT_GT(half, 0.55f);
  EXPECT_GT(full, half);
  // The glow is yellow and has no blue, so mixing it in pulls blue below the grey's 0.4 while red
  // rises.
  EXPECT_LT(m.ShadedTexture()->GetPixel(1, 32).b, 0.4f) << "in the glow's colour";
}

TEST(MaterialTest, BakingHappensOnlyWhenSomethingChanged) {
  Material m;
  m.SetMainTexture(Grey(16));
  m.SetFloat("_Brightness", 2.0f);
  auto first = m.ShadedTexture();
  // The number is copied out because a later bake may reuse the same texture object.
  const auto version = first->version();
  m.SetFloat("_Brightness", 2.0f);  // the same value
  EXPECT_EQ(m.ShadedTexture()->version(), version);
  // The art is changed in place with no call to the material, which has to notice on its own. The
  // new 0.1 doubled gives the 0.2 expected below.
  m.mainTexture()->SetPixel(0, 0, Color(0.1f, 0.1f, 0.1f, 1));
  EXPECT_NE(m.ShadedTexture()->version(), version) << "new art is shaded again";
  EXPECT_NEAR(m.ShadedTexture()->GetPixel(0, 0).r, 0.2f, 0.01f);
}

TEST(MaterialTest, ArtMadeClearBakesClearWhereAnEarlierBakeDrewIt) {
  Material m;
  m.SetMainTexture(Grey(8));
  m.SetFloat("_Brightness", 2.0f);
  m.ShadedTexture();
  m.SetFloat("_Brightness", 1.5f);
  m.ShadedTexture();  // the next bake fills the first bake's pixels again
  // A bake that passes over clear pixels without writing them would leave the earlier grey
  // standing here.
  m.mainTexture()->SetPixel(2, 2, Color(0, 0, 0, 0));
  const auto shaded = m.ShadedTexture();
  EXPECT_EQ(shaded->GetPixel(2, 2).a, 0.0f) << "nothing of the earlier bake is left where the art is clear";
  EXPECT_NEAR(shaded->GetPixel(3, 3).r, 0.6f, 0.01f);
}

TEST(MaterialTest, APictureTakenAwayTakesItsShadedCopyWithItAndANewOneIsShadedAfresh) {
  Material m;
  m.SetMainTexture(Grey(16));
  m.SetFloat("_Brightness", 2.0f);
  // A weak pointer does not keep the copy alive, so it expires only if the material lets go as
  // well.
  std::weak_ptr<engine::Texture> shaded = m.ShadedTexture();
  ASSERT_FALSE(shaded.expired());
  m.SetMainTexture(nullptr);
  EXPECT_TRUE(shaded.expired()) << "no copy of a picture the material no longer has";
  EXPECT_EQ(m.ShadedTexture(), nullptr);
  m.SetMainTexture(Grey(8));
  ASSERT_NE(m.ShadedTexture(), nullptr);
  // The width tells the new 8 pixel copy from the old 16 pixel one. The brightness of 2 was never
  // set again, so 0.4 becoming 0.8 shows that properties outlast the picture.
  EXPECT_EQ(m.ShadedTexture()->width(), 8);
  EXPECT_NEAR(m.ShadedTexture()->GetPixel(3, 3).r, 0.8f, 0.01f);
}

TEST(MaterialTest, PropertiesReadBackAndMissingOnesGiveTheFallback) {
  Material m;
  m.SetFloat("_ShineLocation", 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("_ShineLocation"), 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing", 7), 7);
  EXPECT_EQ(m.GetColor("_Nothing", Color::Black()), Color::Black());
  EXPECT_EQ(m.color(), Color::White());
}

}  // namespace
