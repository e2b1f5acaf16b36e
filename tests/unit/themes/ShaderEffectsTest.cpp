/*
 * Checks the ball surface effects at two levels. The first tests bake a striped disc through a
 * bare material and compare texels, to see which property changes which part of the picture. The
 * fixture tests attach the animation components to scene objects, step simulated frames and read
 * back the material's float properties, so they check timing without looking at pixels. In those
 * tests the object stays inactive until the component's fields are set, because activating it
 * starts the effect. Messages sent through the global messenger stand for shakes and for a dialog
 * covering the tool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/themes/BallSurfaceShader.hpp"
#include "app/themes/ShaderAnimation.hpp"
#include "app/themes/ShaderCooperScript.hpp"
#include "app/themes/ShaderHoney.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::PurchaseName;

// A 64 x 64 ball: a disc of two-texel stripes, red and green, on nothing.
engine::TexturePtr StripedBall() {
  auto texture = std::make_shared<engine::Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Adding 0.5 measures from the texel's centre, which makes the disc symmetrical about 32. In
      // row 32, x = 2 gives dx = -29.5 and is drawn, while x = 1 gives -30.5 and is skipped, so
      // two columns stay clear on each side.
      const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
      if (dx * dx + dy * dy > 30.0f * 30.0f) continue;
      // The stripes are vertical: x = 0 and 1 would be green, 2 and 3 red, and so on. A sideways
      // move of a texel or two therefore shows up as changed colours, which a plain disc would
      // hide everywhere but at its edge.
      texture->SetPixel(x, y, (x / 2) % 2 ? engine::Color::Bytes(200, 60, 40) : engine::Color::Bytes(70, 160, 60));
    }
  return texture;
}

// Texels of the shaded texture that differ from `reference`, and by how much in all.
struct Difference {
  int texels = 0;
  double amount = 0;
};
// The loops take their bounds from `reference`, so `shaded` has to be at least as large.
Difference Compare(const engine::Texture& shaded, const engine::Texture& reference) {
  Difference d;
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x) {
      const engine::Color a = shaded.GetPixel(x, y), b = reference.GetPixel(x, y);
      const double delta = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
      // The count ignores rounding noise, while the sum takes in every difference. Two bakes that
      // touch the same texels can still be ranked by strength through the sum.
      if (delta > 1e-6) ++d.texels;
      d.amount += delta;
    }
  return d;
}

// Copies the pixels into a separate texture, so the weak bake can still be compared after the same
// material has been given the strong value, whatever the material does with its own shaded
// texture.
engine::TexturePtr Snapshot(const engine::Material& material) {
  const engine::TexturePtr shaded = material.ShadedTexture();
  return std::make_shared<engine::Texture>(shaded->width(), shaded->height(), shaded->pixels());
}

TEST(BallSurfaceShader, RestingValuesLeaveTheArtAsDrawnAndEachPropertyChangesItsTexels) {
  struct Case {
    PurchaseName theme;
    const char* property;
    float weak;    // a little of the effect
    float strong;  // all of it
  };
  // Each row gets a new material, so only the named property has moved from its resting value. For
  // the two sway rows -1 is not a weaker effect but the full lean to the other side, and the
  // checks below use that sign to tell them apart.
  const Case cases[] = {
      {PurchaseName::Ball_Soil, "_GrassManualAnim", -1, 1},
      {PurchaseName::Ball_Fluffy, "_GrassManualAnim", -1, 1},
      {PurchaseName::Ball_Lava, "_InnerOutlineGlow", 25, 250},
      {PurchaseName::Ball_Cooper, "_InnerOutlineAlpha", 0.1f, 1},
      {PurchaseName::Ball_Cooper, "_ShineLocation", 0.3f, 0.5f},
      {PurchaseName::Ball_Honey, "_ShineLocation", 0.3f, 0.5f},
      {PurchaseName::Ball_Cabbage, "_ColorChangeTolerance", 0.1f, 1},
  };
  const engine::TexturePtr art = StripedBall();
  for (const Case& c : cases) {
    SCOPED_TRACE(app::ToName(c.theme) + " " + c.property);
    engine::Material material("ball");
    material.SetMainTexture(art);
    app::ApplyBallSurfaceShader(material, c.theme);
    EXPECT_EQ(Compare(*material.ShadedTexture(), *art).texels, 0) << "at rest the ball looks as drawn";

    material.SetFloat(c.property, c.weak);
    const engine::TexturePtr weak = Snapshot(material);
    material.SetFloat(c.property, c.strong);
    const engine::TexturePtr strong = Snapshot(material);
    // The strong value has to change a visible patch, more than 20 texels, while for the weak one
    // a single changed texel is enough.
    EXPECT_GT(Compare(*strong, *art).texels, 20);
    EXPECT_GT(Compare(*weak, *art).texels, 0);
    // Sway leans both ways; the other effects grow with their value.
    if (c.weak < 0) {
      EXPECT_GT(Compare(*weak, *strong).texels, 20) << "left and right lean differ";
    } else if (std::string(c.property) != "_ShineLocation") {
      EXPECT_LT(Compare(*weak, *art).amount, Compare(*strong, *art).amount);
    }
  }
}

// Texels of `shaded` that differ from `art`, counted by where they sit on the ball.
struct Where {
  int inside = 0;      // well inside the rim, which never leans
  int lowerRim = 0;    // the rim's lower part
  int upperRim = 0;    // the rim's upper part
  int outside = 0;     // off the art, which must stay empty
};
// Compares the stored pixel values directly, so both textures need the same size and format.
// Changed texels on the rim at the sides, with v from 0.4 to 0.65, are counted nowhere, which
// leaves room for the passage between the leaning and the still part. For example x = 60, y = 32
// has v = 0.51 and r = 0.89 and adds to no field.
Where Changed(const engine::Texture& shaded, const engine::Texture& art) {
  Where w;
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x) {
      if (shaded.pixels()[y * art.width() + x] == art.pixels()[y * art.width() + x]) continue;
      const float u = (x + 0.5f) / art.width(), v = (y + 0.5f) / art.height();
      // Distance from the centre, scaled so that 1 is the middle of a texture edge. The striped
      // disc of radius 30 ends at 30 / 32, about 0.94, and r < 0.5 is its inner 16 texels.
      const float r = 2 * std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
      // Empty texels are tested first; otherwise art spilling past the outline would be counted as
      // rim.
      if (art.GetPixel(x, y).a == 0) ++w.outside;
      else if (r < 0.5f) ++w.inside;
      else if (v > 0.65f) ++w.lowerRim;
      else if (v < 0.4f) ++w.upperRim;
    }
  return w;
}

// Grass leans on the ball's upper half only, fur all round; the middle stays
// still and the lean never spills art past the ball's outline.
TEST(BallSurfaceShader, TheLeanMovesTheRimOnlyAndGrassKeepsTheLowerHalf) {
  const engine::TexturePtr art = StripedBall();
  struct Case {
    PurchaseName theme;
    bool lowerLeans;
  };
  for (const Case& c : {Case{PurchaseName::Ball_Soil, false}, Case{PurchaseName::Ball_Fluffy, true}}) {
    // Both full leans and one partial lean, so a spill that shows on one side only, or only
    // between the extremes, is found too.
    for (float sway : {-1.0f, 0.6f, 1.0f}) {
      SCOPED_TRACE(app::ToName(c.theme) + " at " + std::to_string(sway));
      engine::Material material("ball");
      material.SetMainTexture(art);
      app::ApplyBallSurfaceShader(material, c.theme);
      material.SetFloat("_GrassManualAnim", sway);
      const Where w = Changed(*material.ShadedTexture(), *art);
      EXPECT_EQ(w.inside, 0);
      EXPECT_EQ(w.outside, 0);
      EXPECT_GT(w.upperRim, 0);
      // One comparison serves both looks: grass must leave the lower rim at exactly 0 changed
      // texels, and fur must change at least one there.
      EXPECT_EQ(w.lowerRim > 0, c.lowerLeans);
    }
  }
}

// Art rasterised premultiplied bakes premultiplied, so that it is drawn from
// its own pixels: the lean picks the same texels as it does from straight
// art, the faint rim included, and converts none of them.
TEST(BallSurfaceShader, PremultipliedArtLeansTexelForTexelAsStraightArtDoes) {
  auto straight = std::make_shared<engine::Texture>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
      // Alpha is 1 up to 28 texels from the centre and falls to 0 at 31; at 29.5 it is 0.5. This
      // soft edge matters because converting between straight and premultiplied colour loses
      // precision at low alpha.
      const float a = std::clamp((31 - d) / 3, 0.0f, 1.0f);
      // Red repeats every 3 columns and blue every 5 rows, so picking a neighbouring texel by
      // mistake gives a different colour in nearly all of the art.
      if (a > 0) straight->SetPixel(x, y, engine::Color(x % 3 * 0.4f, 0.7f, y % 5 * 0.2f, a));
    }
  const auto premultiplied = std::make_shared<engine::Texture>(
      64, 64, straight->CopyPixels(engine::PixelFormat::PremultipliedArgb), engine::PixelFormat::PremultipliedArgb);
  for (PurchaseName theme : {PurchaseName::Ball_Soil, PurchaseName::Ball_Fluffy}) {
    for (float sway : {0.0f, -1.0f, 0.45f}) {
      SCOPED_TRACE(app::ToName(theme) + " at " + std::to_string(sway));
      engine::Material fromStraight("straight"), fromPremultiplied("premultiplied");
      fromStraight.SetMainTexture(straight);
      fromPremultiplied.SetMainTexture(premultiplied);
      for (engine::Material* m : {&fromStraight, &fromPremultiplied}) {
        app::ApplyBallSurfaceShader(*m, theme);
        m->SetFloat("_GrassManualAnim", sway);
      }
      const engine::TexturePtr a = fromStraight.ShadedTexture(), b = fromPremultiplied.ShadedTexture();
      // Checked before the loop, since the texel comparison below means nothing if the bake came
      // back in straight format.
      ASSERT_EQ(b->format(), engine::PixelFormat::PremultipliedArgb);
      int leaning = 0;
      for (std::size_t i = 0; i < a->pixels().size(); ++i) {
        // The straight bake is converted after leaning and the other art before it; equal values
        // mean both picked the same source texel. ASSERT stops at the first mismatch instead of
        // reporting up to 4096 of them.
        ASSERT_EQ(b->pixels()[i], engine::Texture::PremultiplyRgba(a->pixels()[i])) << "texel " << i;
        leaning += b->pixels()[i] != premultiplied->pixels()[i];
      }
      // Without this check two bakes that both failed to lean would agree texel for texel and
      // pass.
      EXPECT_EQ(leaning > 0, sway != 0);
    }
  }
}

TEST(BallSurfaceShader, ThemesWithoutAnEffectKeepTheStandardLook) {
  const engine::TexturePtr art = StripedBall();
  for (PurchaseName theme : {PurchaseName::Ball_Regular, PurchaseName::Ball_Tree, PurchaseName::Ball_Ice,
                             PurchaseName::Ball_Bobbles}) {
    engine::Material material("ball");
    material.SetMainTexture(art);
    app::ApplyBallSurfaceShader(material, theme);
    // Compares pointers, not pixels: the material has to hand back the very texture it was given,
    // so an identical copy would fail.
    EXPECT_EQ(material.ShadedTexture(), art) << app::ToName(theme) << ": no bake at all";
  }
}

// Holds the ball under test. Make and Animation overwrite these members on each call, so a test
// that builds several balls must keep its own pointers to the earlier ones. Both return with the
// object inactive, and the test activates it when the component is ready.
class ShaderEffectsTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }

  // Time is counted in whole frames at 60 a second, so 5.1 s is 306 frames. Rounding keeps a
  // product that lands just under a whole number from losing a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  float Value(const char* property) const { return material->GetFloat(property); }

  // The ball's material with its shader, on an object that comes to life once set up.
  template <typename Effect>
  Effect* Make(PurchaseName theme) {
    material = std::make_shared<engine::Material>("ball");
    material->SetMainTexture(StripedBall());
    app::ApplyBallSurfaceShader(*material, theme);
    object = engine.scene().CreateObject("Ball");
    // Has to come before AddComponent: the material reference and other fields are filled in by
    // the caller afterwards, and the effect must not start without them.
    object->SetActive(false);
    return object->AddComponent<Effect>();
  }
  app::ShaderAnimation* Animation(PurchaseName theme) {
    auto* effect = Make<app::ShaderAnimation>(theme);
    effect->_mat = material;
    effect->_ballName = theme;
    engine::GameObject* leaves = engine.scene().CreateObject("_particle", object);
    particles = leaves->AddComponent<engine::ParticleSystem>();
    // With automatic play off, isPlaying() turns true only when the effect itself starts the
    // particles.
    particles->playOnAwake = false;
    effect->_particle = engine::Ref<engine::ParticleSystem>(particles);
    return effect;
  }

  engine::MaterialPtr material;
  engine::GameObject* object = nullptr;
  engine::ParticleSystem* particles = nullptr;
};

TEST_F(ShaderEffectsTest, GrassAndFurSwayFromOneSideToTheOtherForever) {
  for (PurchaseName theme : {PurchaseName::Ball_Soil, PurchaseName::Ball_Fluffy}) {
    SCOPED_TRACE(app::ToName(theme));
    Animation(theme);
    object->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Value("_GrassManualAnim"), 1) << "set at once";
    // The sway begins at 1, reaches the other end by 5.1 s and returns in as long again. Another
    // 2.6 s, about half a swing, must then find it crossing 0.
    Seconds(5.1);
    EXPECT_NEAR(Value("_GrassManualAnim"), -1, 0.01);
    Seconds(5.1);
    EXPECT_NEAR(Value("_GrassManualAnim"), 1, 0.01) << "and back";
    Seconds(2.6);
    EXPECT_NEAR(Value("_GrassManualAnim"), 0, 0.1) << "halfway on the next swing";
    engine.scene().Destroy(object);
    // Destruction takes effect with the next frame, so the old ball is gone before the next look
    // is built.
    Frames(1);
  }
}

TEST_F(ShaderEffectsTest, LavaGlowsWithDurationsDrawnOnceForTheBallsLife) {
  app::ShaderAnimation* lava = Animation(PurchaseName::Ball_Lava);
  object->SetActive(true);
  const auto [rise, fall] = lava->lavaDurations();
  EXPECT_GE(rise, 0.2f);
  EXPECT_LE(rise, 1.0f);
  EXPECT_GE(fall, 1.0f);
  EXPECT_LE(fall, 2.0f);
  // Duration(false) covers a single pass, one rise and one fall, without the repeats.
  EXPECT_NEAR(lava->sequence().Duration(false), rise + fall, 1e-5);

  // Forward loops start every 2 (rise + fall): each one peaks after `rise` and is dark again after `fall`.
  double now = 0;
  auto until = [&](double t) {
    Seconds(t - now);
    // Stores the time actually reached in whole frames instead of the time asked for, so rounding
    // does not add up over the loops. Asked for 1.234 s, it runs 74 frames and records 1.2333.
    now = std::lround(t * 60) / 60.0;
  };
  for (int loop = 0; loop < 3; ++loop) {
    // The pass between two forward ones runs backwards and takes as long. With a rise of 0.5 s and
    // a fall of 1.5 s, loop 1 starts at 4 s, peaks at 4.5 s and is dark at 6 s.
    const double start = loop * 2.0 * (rise + fall);
    until(start + rise);
    EXPECT_NEAR(Value("_InnerOutlineGlow"), 250, 2.5) << "loop " << loop;
    until(start + rise + fall);
    EXPECT_NEAR(Value("_InnerOutlineGlow"), 0, 2.5) << "loop " << loop;
  }
  // Reading them again after three loops shows that the random durations were not drawn anew.
  EXPECT_EQ(lava->lavaDurations(), std::make_pair(rise, fall));
}

TEST_F(ShaderEffectsTest, CabbageShakePausesTheDriftRisesAndFallsBackWithParticlesAfterTheRise) {
  app::ShaderAnimation* cabbage = Animation(PurchaseName::Ball_Cabbage);
  object->SetActive(true);
  EXPECT_TRUE(cabbage->listening());
  Frames(1);
  EXPECT_GT(Value("_ColorChangeTolerance"), 0.995f) << "set at once, then drifting down over 30 s";
  Seconds(3.9);
  EXPECT_FALSE(particles->isPlaying());
  Seconds(0.2);
  EXPECT_TRUE(particles->isPlaying()) << "4 s after coming to life";

  Seconds(0.9);  // t = 5
  const float before = Value("_ColorChangeTolerance");
  EXPECT_LT(before, 0.9f);
  app::library::Messenger::Broadcast("Messages.SHAKE_BALL");
  // Read before any frame has run: the shake stops the particles inside the broadcast itself.
  EXPECT_FALSE(particles->isPlaying());
  Frames(1);
  EXPECT_GT(Value("_ColorChangeTolerance"), before) << "the drift is paused, the rise runs";
  // Counted from the shake, the readings below fall at 3, 5.9, 6.8, 7.1 and 37.1 s, each a frame
  // later. The rise ends at 3, the hold at 6 and the fall at 36, and the particles are due at 3 +
  // 4 = 7.
  Seconds(3);
  EXPECT_GT(Value("_ColorChangeTolerance"), 0.999f) << "1 after 3 s";
  Seconds(2.9);
  EXPECT_GT(Value("_ColorChangeTolerance"), 0.999f) << "held for 3 s";
  Seconds(0.9);
  EXPECT_LT(Value("_ColorChangeTolerance"), 0.999f) << "falling";
  EXPECT_FALSE(particles->isPlaying()) << "3.8 s after the rise";
  Seconds(0.3);
  EXPECT_TRUE(particles->isPlaying()) << "4 s after the rise";
  Seconds(30);
  EXPECT_NEAR(Value("_ColorChangeTolerance"), 0, 1e-3) << "back to 0 over 30 s";
}

// Each shake pauses the fade that was running; left paused, a thousand shakes
// would keep a thousand tweens for as long as the ball lives.
TEST_F(ShaderEffectsTest, ShakesOfTheCabbageLeaveNoPausedTweensBehind) {
  Animation(PurchaseName::Ball_Cabbage);
  object->SetActive(true);
  auto& tweens = engine.Subsystem<engine::TweenManager>();
  Seconds(1);
  // Taken with the first drift running, so it also includes tweens that have nothing to do with
  // this ball; the later count is compared with it and not with a fixed number.
  const std::size_t atRest = tweens.activeCount();
  for (int shake = 0; shake < 50; ++shake) {
    app::library::Messenger::Broadcast("Messages.SHAKE_BALL");
    // Shakes 0, 3, 6 and so on are followed by 1 s, which interrupts the 3 s rise. The others get
    // 3.5 s, enough to finish the rise and enter the hold, so both ways of replacing a running
    // timeline are exercised.
    Seconds(shake % 3 == 0 ? 1 : 3.5);  // some shakes cut the rise short, most let it end
  }
  // The last shake, number 49, already had 3.5 s, so this makes 7 s in all: its rise and hold are
  // over and its fade is under way.
  Seconds(3.5);
  EXPECT_LE(tweens.activeCount(), atRest) << "only the fade of the last shake runs";
  Seconds(40);
  EXPECT_NEAR(Value("_ColorChangeTolerance"), 0, 1e-3) << "and it still falls back to 0";
}

TEST_F(ShaderEffectsTest, AShakeBeforeTheFirstParticlesDefersThemToAfterItsRise) {
  Animation(PurchaseName::Ball_Cabbage);
  object->SetActive(true);
  Seconds(1);
  app::library::Messenger::Broadcast("Messages.SHAKE_BALL");
  Seconds(3.2);  // t = 4.2: the first call would have fired, mid-way through the new timeline
  EXPECT_FALSE(particles->isPlaying());
  // Now t = 7.9. The shake at 1 s ended its rise at 4 s, so the particles are due at 8 s.
  Seconds(3.7);
  EXPECT_FALSE(particles->isPlaying());
  Seconds(0.3);  // 4 s after the rise ended at t = 4
  EXPECT_TRUE(particles->isPlaying());
}

TEST_F(ShaderEffectsTest, ACabbageMadeInactiveStopsListeningForGood) {
  app::ShaderAnimation* cabbage = Animation(PurchaseName::Ball_Cabbage);
  object->SetActive(true);
  Seconds(1);
  object->SetActive(false);
  EXPECT_FALSE(cabbage->listening());
  object->SetActive(true);
  EXPECT_FALSE(cabbage->listening()) << "it does not subscribe again";
  const float before = Value("_ColorChangeTolerance");
  app::library::Messenger::Broadcast("Messages.SHAKE_BALL");
  Seconds(1);
  // Less or equal, because the test only rules out a rise and leaves open whether the drift goes
  // on after reactivation.
  EXPECT_LE(Value("_ColorChangeTolerance"), before) << "a shake no longer raises it";
}

TEST_F(ShaderEffectsTest, CopperPulsesItsRimAndRestartsItsShineAfterARandomPause) {
  app::ShaderCooperScript* cooper = Make<app::ShaderCooperScript>(PurchaseName::Ball_Cooper);
  cooper->_cooperShader = material;
  object->SetActive(true);
  const float pause = cooper->shinePause();
  EXPECT_GE(pause, 3.0f);
  EXPECT_LE(pause, 5.0f);

  Seconds(1.2);
  EXPECT_NEAR(Value("_ShineLocation"), 0, 1e-3) << "the sweep ends";
  // The pause is random, so the waits are computed from it. With a pause of 3 s the three readings
  // fall at 1.2, 4.0 and 4.5 s: after the sweep, just before the restart and shortly into the next
  // sweep.
  Seconds(pause - 0.2);
  EXPECT_NEAR(Value("_ShineLocation"), 0, 1e-3) << "and rests";
  Seconds(0.5);
  EXPECT_GT(Value("_ShineLocation"), 0.3f) << "then starts again from the top, not backwards";
}

TEST_F(ShaderEffectsTest, CopperRimTimeline) {
  app::ShaderCooperScript* cooper = Make<app::ShaderCooperScript>(PurchaseName::Ball_Cooper);
  cooper->_cooperShader = material;
  object->SetActive(true);
  Seconds(5);
  EXPECT_NEAR(Value("_InnerOutlineAlpha"), 1, 1e-3);
  Seconds(2);
  EXPECT_NEAR(Value("_InnerOutlineAlpha"), 0, 1e-3);
  // The loop turns round at 7 s, so the two-second fall is now played in reverse as a rise.
  Seconds(2);
  EXPECT_GT(Value("_InnerOutlineAlpha"), 0.5f) << "backwards: up again over 2 s";
}

TEST_F(ShaderEffectsTest, HoneyShineSweepsOverAndBackWithItsPauses) {
  Make<app::ShaderHoney>(PurchaseName::Ball_Honey)->_honeyShader = material;
  object->SetActive(true);
  // The readings fit a pass of 8 s followed by its mirror image, in which time t shows what 16 - t
  // showed: 11.0 matches 5.0, 13.9 matches 2.1 and 15.0 matches 1.0.
  const std::pair<double, float> timeline[] = {
      {1.0, 0.0f},  {2.0, 1.0f},  {4.9, 1.0f}, {7.0, 0.0f},
      {8.9, 0.0f},  // the last pause, then the same backwards
      {11.0, 1.0f}, {13.9, 1.0f}, {15.0, 0.0f},
  };
  double now = 0;
  for (const auto& [at, value] : timeline) {
    Seconds(at - now);
    // Safe to take `at` unrounded, since each time is a multiple of 0.1 s, which is exactly 6
    // frames.
    now = at;
    EXPECT_NEAR(Value("_ShineLocation"), value, 0.02) << "at " << at;
  }
}

TEST_F(ShaderEffectsTest, DestroyingTheBallKillsItsLoopsThoughTheMaterialLivesOn) {
  std::vector<engine::Sequence> loops;
  // Holding the materials keeps them alive past their balls, so a loop that ends does so because
  // its ball was destroyed and not because its target vanished.
  std::vector<engine::MaterialPtr> materials;
  std::vector<engine::GameObject*> balls;
  auto keep = [&] {
    object->SetActive(true);
    materials.push_back(material);
    balls.push_back(object);
  };
  for (PurchaseName theme : {PurchaseName::Ball_Soil, PurchaseName::Ball_Lava, PurchaseName::Ball_Fluffy}) {
    app::ShaderAnimation* effect = Animation(theme);
    // Activation comes before the sequence is fetched, because the effect builds its loops when it
    // comes to life.
    keep();
    loops.push_back(effect->sequence());
  }
  app::ShaderCooperScript* cooper = Make<app::ShaderCooperScript>(PurchaseName::Ball_Cooper);
  cooper->_cooperShader = material;
  keep();
  loops.push_back(cooper->rimPulse());
  loops.push_back(cooper->shineSweep());
  app::ShaderHoney* honey = Make<app::ShaderHoney>(PurchaseName::Ball_Honey);
  honey->_honeyShader = material;
  keep();
  loops.push_back(honey->sequence());
  Frames(1);
  for (const auto& loop : loops) EXPECT_TRUE(loop.IsActive()) << "running while the ball is there";
  for (engine::GameObject* ball : balls) engine.scene().Destroy(ball);
  Frames(1);
  for (const auto& loop : loops) EXPECT_FALSE(loop.IsActive());
}

// Under a dialog the look's endless loops rest, and once uncovered they go on
// from where they were: the value then follows an uncovered ball's, only later
// by the time spent covered. A look put on while covered starts resting.
// Answers as the dialogs container does while a dialog lies over the tool.
struct CoverAnswer {
  void Answer() { app::library::Messenger::Broadcast(app::Messages::TOOL_COVERED); }
};

TEST_F(ShaderEffectsTest, EndlessSurfaceLoopsRestWhileTheToolIsCoveredAndGoOnFromWhereTheyWere) {
  struct Case {
    const char* look;
    const char* property;
    std::function<void()> make;
  };
  // Builders and not finished objects, because each look is made afresh three times: uncovered,
  // covered midway and covered from the start.
  const std::vector<Case> cases = {
      {"sway", "_GrassManualAnim", [this] { Animation(PurchaseName::Ball_Soil); }},
      {"honey", "_ShineLocation",
       [this] { Make<app::ShaderHoney>(PurchaseName::Ball_Honey)->_honeyShader = material; }},
      {"copper", "_InnerOutlineAlpha",
       [this] { Make<app::ShaderCooperScript>(PurchaseName::Ball_Cooper)->_cooperShader = material; }},
  };
  using app::library::Messenger;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // Uncovered throughout: the value 2.1 s after coming to life.
    c.make();
    object->SetActive(true);
    Seconds(2.1);
    const float expected = Value(c.property);
    engine.scene().Destroy(object);
    Frames(1);

    c.make();
    object->SetActive(true);
    // The look must be moving at this moment for the check to mean something. Honey, for instance,
    // is then between 1 s and 2 s, sweeping from 0 to 1. The 1.4 s here and the 0.7 s after
    // uncovering add up to the 2.1 s of the reference run.
    Seconds(1.4);
    Messenger::Broadcast(app::Messages::TOOL_COVERED);
    const float held = Value(c.property);
    Seconds(3);
    // Compared exactly, since a resting loop must not advance by even one frame.
    EXPECT_EQ(Value(c.property), held) << "resting under the dialog";
    Messenger::Broadcast(app::Messages::TOOL_UNCOVERED);
    Seconds(0.7);
    EXPECT_NEAR(Value(c.property), expected, 1e-3) << "on from where it was";
    engine.scene().Destroy(object);
    Frames(1);

    // Made while covered: it asks, and the answer holds it at once.
    CoverAnswer answer;
    // Registered before the look comes to life, because the look asks at that point and would
    // otherwise get no answer and start running.
    Messenger::AddListener(app::Messages::TOOL_COVER_ASKED, &answer, &CoverAnswer::Answer);
    c.make();
    object->SetActive(true);
    Frames(1);
    const float first = Value(c.property);
    Seconds(2);
    EXPECT_EQ(Value(c.property), first) << "a look put on under the dialog";
    // Must happen within this pass of the loop: the listener was registered by the address of
    // `answer`, a local that ends with the pass.
    Messenger::RemoveListener(app::Messages::TOOL_COVER_ASKED, &answer, &CoverAnswer::Answer);
    Messenger::Broadcast(app::Messages::TOOL_UNCOVERED);
    engine.scene().Destroy(object);
    Frames(1);
  }
}

}  // namespace
