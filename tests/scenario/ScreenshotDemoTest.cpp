/*
 * Checks the render-demo scene from outside: the app binary plays a short timed script, and the
 * tests judge the pictures, the state dump or the exit code it leaves. DemoRun does the whole run
 * in its constructor, so its files are ready as soon as the object exists. Sample points are given
 * in world units, mostly from the scene's own constants, and ShotPicture turns them into pixels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "app/demo/RenderDemoScene.hpp"
#include "tests/scenario/ShotPicture.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using app::RenderDemoScene;

using Picture = test::ShotPicture;
using test::Rgb;

// The tolerance holds for each channel on its own: with the default 12, a wanted 230 accepts 218
// to 242.
void ExpectNear(Rgb got, Rgb want, const std::string& what, int tolerance = 12) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Runs the demo with a script and keeps the scratch folder for the pictures.
struct DemoRun {
  // The folder is deleted together with this object, so pictures and dumps must be read while the
  // DemoRun is alive.
  test::ScratchFolder scratch;
  test::BinaryRun run;

  DemoRun(const std::string& script, const std::string& extra = "") {
    const std::string file = scratch.Write("s.txt", script);
    // Relative picture names are taken from the directory the app runs in.
    char previous[4096];
    const bool had = getcwd(previous, sizeof previous) != nullptr;
    // The app started below inherits this directory, which is how a bare start.png lands in the
    // scratch folder. ASSERT cannot be used here, since it returns a value-less return that a
    // constructor does not allow.
    EXPECT_EQ(chdir(scratch.path.c_str()), 0);
    run = test::BinaryRun::Of("--headless --seed 3 --scene render-demo --data-dir '" + (scratch.path / "data").string() +
                              "' --script '" + file + "' " + extra);
    // The working directory belongs to the whole test process, so it is put back for later tests;
    // Of has already waited for the app to end.
    if (had) {
      EXPECT_EQ(chdir(previous), 0);
    }
  }
  Picture Shot(const std::string& name) const { return Picture((scratch.path / name).string()); }
};

TEST(ScreenshotDemoTest, TheDemoDrawsEachOfItsPartsWhereTheyBelong) {
  DemoRun demo("0 screenshot start.png\n2 screenshot turned.png\n");
  ASSERT_EQ(demo.run.exitCode, 0) << demo.run.output;
  const Picture start = demo.Shot("start.png");
  const Picture turned = demo.Shot("turned.png");
  // Checked before any pixel is read, because width, height and At use the image without testing
  // that there is one.
  ASSERT_TRUE(start.ok() && turned.ok()) << demo.run.output;
  EXPECT_EQ(start.width(), 1080);
  EXPECT_EQ(start.height(), 1920);

  ExpectNear(start.At(4, 4), {24, 26, 44}, "the camera's background");

  // The wheel: six equal sectors counter-clockwise from straight up; sample
  // each in the middle of its arc, well inside the rim.
  const struct {
    int sector;
    Rgb color;
  } sectors[] = {{0, {230, 57, 70}}, {3, {42, 157, 143}}, {4, {69, 123, 230}}, {5, {150, 80, 200}}};
  for (const auto& s : sectors) {
    // The middle of sector 3, for example, lies 60 × 3 + 30 = 210° past the start angle.
    const float degrees = RenderDemoScene::kWheelStartDegrees + 60.0f * s.sector + 30.0f;
    const float a = degrees * 3.14159265f / 180.0f, r = RenderDemoScene::kWheelRadius * 0.6f;
    ExpectNear(start.AtWorld(RenderDemoScene::kWheelX + std::cos(a) * r, RenderDemoScene::kWheelY + std::sin(a) * r),
               s.color, "sector " + std::to_string(s.sector));
  }

  // The coin shows its gold face first and its blue face after half a turn.
  const Rgb heads = start.AtWorld(RenderDemoScene::kCoinX, RenderDemoScene::kCoinY);
  EXPECT_GT(heads.r, 170);
  EXPECT_LT(heads.b, 80) << "gold, not blue";
  const Rgb tails = turned.AtWorld(RenderDemoScene::kCoinX, RenderDemoScene::kCoinY);
  EXPECT_GT(tails.b, 150);
  EXPECT_LT(tails.r, 120) << "the other face after 180°";

  const Rgb star = start.AtWorld(RenderDemoScene::kSpriteX, RenderDemoScene::kSpriteY);
  EXPECT_GT(star.r, 200);
  EXPECT_GT(star.g, 180) << "the star sprite's light centre";

  // The three lines of text near the top and the sparks near the bottom.
  EXPECT_GT(start.BrightestIn(100, 80, 980, 420), 200) << "text";
  EXPECT_GT(turned.BrightestIn(300, 1450, 780, 1800), 120) << "sparks";
  // Brightness is the mean of the three channels, so the background {24, 26, 44} gives 94 / 3 = 31
  // and stays under 60.
  EXPECT_LT(start.BrightestIn(0, 1820, 1080, 1920), 60) << "nothing drawn in the empty bottom strip";
}

TEST(ScreenshotDemoTest, DumpsNameEachSpriteAndColour) {
  DemoRun demo("0.5 dump state.json\n");
  ASSERT_EQ(demo.run.exitCode, 0) << demo.run.output;
  const auto dump = nlohmann::json::parse(demo.scratch.Read("state.json"));
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& object : dump["objects"]) byPath[object["path"]] = object;
  // Indexing the map with a missing path would insert a null entry, so presence is asserted first.
  ASSERT_TRUE(byPath.count("/Star"));
  EXPECT_EQ(byPath["/Star"]["sprite"], "star");
  EXPECT_EQ(byPath["/Star"]["color"], nlohmann::json::parse("[1, 1, 1, 1]"));
  ASSERT_TRUE(byPath.count("/Coin"));
  EXPECT_EQ(byPath["/Coin"]["color"].size(), 4u);
  EXPECT_FALSE(byPath["/Coin"].contains("sprite")) << "keys that do not apply are left out";
  EXPECT_EQ(byPath["/TextCyrillic"]["text"], "Решай одним броском");
}

// 270 × 480 keeps the 9:16 shape AtWorld relies on; a world unit becomes 480 / 12.8 = 37.5 pixels
// instead of 150.
TEST(ScreenshotDemoTest, TheScreenshotSizeFlagSetsThePicturesSize) {
  DemoRun demo("0.1 screenshot small.png\n", "--screenshot-size 270x480");
  ASSERT_EQ(demo.run.exitCode, 0) << demo.run.output;
  const Picture small = demo.Shot("small.png");
  ASSERT_TRUE(small.ok());
  EXPECT_EQ(small.width(), 270);
  EXPECT_EQ(small.height(), 480);
  // The first sector (90° to 150°) at 120°.
  ExpectNear(small.AtWorld(RenderDemoScene::kWheelX - 0.6f, RenderDemoScene::kWheelY + 1.04f), {230, 57, 70},
             "the same scene, scaled", 20);
}

TEST(ScreenshotDemoTest, AnUnwritablePictureStopsTheRunNamingTheLine) {
  DemoRun demo("# a folder that is not there\n0 screenshot nowhere/at/all.png\n");
  EXPECT_NE(demo.run.exitCode, 0);
  EXPECT_NE(demo.run.output.find("line 2"), std::string::npos) << demo.run.output;
  EXPECT_NE(demo.run.output.find("nowhere/at/all.png"), std::string::npos) << demo.run.output;
}

}  // namespace
