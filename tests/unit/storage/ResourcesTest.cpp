/*
 * Checks how relative resource names are turned into files when several root folders are searched
 * in order. The fixture builds two roots in a temporary folder, with some names present in both,
 * so each test can tell from the path or the content which root answered. Find only looks, the
 * Load methods also read and report a missing file, and ListFolder merges the roots. Tests that
 * expect a warning create a LogSpy first, since it clears the log they then search.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Resources.hpp"
#include "tests/unit/storage/LogSpy.hpp"
#include "tests/unit/storage/ScopedEnv.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read at once. Binary mode keeps the bytes unchanged.
void Put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class ResourcesTest : public ::testing::Test {
 protected:
  // This body runs after the members are initialised, so resources is built while neither root
  // exists on disk; the files are found because lookups come later.
  ResourcesTest() {
    Put(source / "i18n" / "English.json", "{\"source\":true}");
    Put(generated / "i18n" / "English.json", "{\"generated\":true}");
    Put(generated / "sounds" / "Sound_ball.wav", std::string("RIFF\0\0\xff", 7));
    fs::create_directories(source / "sounds" / "Sound_coin.wav");  // a folder, not a resource
    Put(generated / "sounds" / "Sound_coin.wav", "coin");
  }
  // The order matters: source and generated are derived from temp, and resources from both.
  engine_test::TempFolder temp;
  fs::path source = temp / "assets";
  fs::path generated = temp / "generated";
  Resources resources{{source, generated}};
};

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
  EXPECT_EQ(resources.Find("i18n/English.json"), source / "i18n" / "English.json");
  EXPECT_EQ(resources.LoadText("i18n/English.json"), "{\"source\":true}");
  EXPECT_EQ(resources.Find("sounds/Sound_ball.wav"), generated / "sounds" / "Sound_ball.wav");
  EXPECT_EQ(resources.LoadBytes("sounds/Sound_ball.wav"), std::string("RIFF\0\0\xff", 7));
  EXPECT_EQ(resources.Find("sounds/Sound_coin.wav"), generated / "sounds" / "Sound_coin.wav")
      << "a folder of that name in an earlier root is skipped";
  // The result is the root joined with the name as given. Paths compare element by element, so the
  // "." has to survive.
  EXPECT_EQ(resources.Find("./i18n/English.json"), source / "./i18n/English.json");
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedWhenLoaded) {
  engine_test::LogSpy log;
  // Find goes first because the log accumulates: after LoadText has warned, the check for silence
  // would fail.
  EXPECT_EQ(resources.Find("i18n/Klingon.json"), std::nullopt);
  EXPECT_FALSE(log.HasAtLeast(LogLevel::Warning)) << "looking is not an error";
  EXPECT_EQ(resources.LoadText("i18n/Klingon.json"), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "i18n/Klingon.json"));
}

TEST_F(ResourcesTest, PathsOutsideTheRootsAreRefused) {
  // The file really exists one level above both roots, so "../secret.txt" would reach it if it
  // were followed.
  Put(temp / "secret.txt", "secret");
  // A ".." element is refused wherever it leads, even in "i18n/../i18n/English.json", which ends
  // inside the root. The last name has 19 bytes, 17 of them before the nul; a C file call would
  // stop there and open English.json.
  const std::string paths[] = {"", "/etc/passwd", (temp / "secret.txt").string(), "../secret.txt",
                               "i18n/../../secret.txt", "i18n/../i18n/English.json", "..",
                               std::string("i18n/English.json\0x", 19)};
  for (const std::string& path : paths) {
    // A new spy per path empties the log, so a warning about the previous path can't satisfy this
    // one.
    engine_test::LogSpy log;
    EXPECT_EQ(resources.Find(path), std::nullopt) << path;
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[Resources] refused")) << path;
  }
  Put(source / "odd..name.txt", "dots inside a name are fine");
  EXPECT_EQ(resources.LoadText("odd..name.txt"), "dots inside a name are fine");
}

TEST_F(ResourcesTest, AFolderListsTheFilesOfEveryRootOnceAndInNameOrder) {
  Put(source / "Languages" / "en" / "b.properties", "b=1");
  Put(generated / "Languages" / "en" / "a.properties", "a=1");
  Put(generated / "Languages" / "en" / "b.properties", "hidden by the source copy");
  fs::create_directories(source / "Languages" / "en" / "nested");
  // The trailing slash in the request is not doubled in the results, and the nested folder is left
  // out.
  EXPECT_EQ(resources.ListFolder("Languages/en/"),
            (std::vector<std::string>{"Languages/en/a.properties", "Languages/en/b.properties"}));
  // Listed names can be passed straight to LoadText, which picks the same root's copy of
  // b.properties that hides the other.
  EXPECT_EQ(resources.LoadText(resources.ListFolder("Languages/en")[1]), "b=1");
  EXPECT_TRUE(resources.ListFolder("Languages/xx").empty());
  engine_test::LogSpy log;
  EXPECT_TRUE(resources.ListFolder("../Languages").empty());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "[Resources] refused"));
}

TEST(ResourcesDefault, TheSourceAssetsComeFirstUnlessOverridden) {
  {
    // The inner block ends this guard before the next one sets the same variable.
    engine_test::ScopedEnv unset("ORBALIS_ASSETS", nullptr);
    const auto roots = Resources::Default().Roots();
    EXPECT_EQ(roots, (std::vector<fs::path>{ORBALIS_ASSETS_DIR, ORBALIS_GENERATED_ASSETS_DIR}));
  }
  engine_test::ScopedEnv custom("ORBALIS_ASSETS", "/tmp/custom-assets");
  const auto roots = Resources::Default().Roots();
  // The override replaces the first root only; the generated assets stay behind it.
  EXPECT_EQ(roots, (std::vector<fs::path>{"/tmp/custom-assets", ORBALIS_GENERATED_ASSETS_DIR}));
}

}  // namespace
