/*
 * Plays a stored script against the ui-demo scene and compares the resulting state dump with what
 * each widget should hold afterwards. The fixture carries placeholders for its output files, which
 * are filled in with paths in a scratch folder before the binary runs. The dump is then indexed by
 * object path, so that each check names its widget directly. A second test covers a tap that must
 * be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/BinaryRun.hpp"

namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// A fixture that cannot be opened yields an empty string, not an error; the gallery test then
// fails later, when there is no dump to parse.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ORBALIS_FIXTURES_DIR) + "/scripts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The gallery script with its screenshot and dump going into `folder`.
std::string GalleryScript(const test::ScratchFolder& folder) {
  // Every occurrence of the two upper-case words is replaced, so the fixture can use them only as
  // placeholders.
  std::string script = Fixture("ui_gallery.txt");
  script = std::regex_replace(script, std::regex("SHOT"), (folder.path / "gallery.png").string());
  return std::regex_replace(script, std::regex("DUMP"), (folder.path / "gallery.json").string());
}

// Paths are the keys, so if two objects share one, the later in the dump wins.
std::map<std::string, Json> ObjectsByPath(const Json& dump) {
  std::map<std::string, Json> objects;
  for (const Json& o : dump["objects"]) objects[o["path"].get<std::string>()] = o;
  return objects;
}

// The parameter is the screenshot size, both passed to the app and compared with the root's rect.
class UiGalleryTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UiGalleryTest, AScriptTapsThroughEveryWidgetAndTheDumpShowsWhatItDid) {
  test::ScratchFolder scratch;
  const std::string script = scratch.Write("gallery.txt", GalleryScript(scratch));
  const auto run = test::BinaryRun::Of("--headless --scene ui-demo --screenshot-size " + std::string(GetParam()) +
                                       " --data-dir '" + (scratch.path / "data").string() + "' --script '" + script +
                                       "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Json dump = Json::parse(scratch.Read("gallery.json"));
  auto objects = ObjectsByPath(dump);
  const std::string page = "/UiDemoScene/Page/";
  // Indexing creates a null for a path that is not in the dump, so a missing widget shows up as a
  // failed comparison.
  EXPECT_EQ(objects[page + "_status/Text"]["text"], "Row 3 tapped");
  EXPECT_EQ(objects[page + "_touchToggle"]["isOn"], false);
  EXPECT_EQ(objects[page + "_shakeToggle"]["isOn"], true) << "the group let only one stay on";
  EXPECT_EQ(objects[page + "_soundToggle"]["isOn"], true);
  EXPECT_EQ(objects[page + "_disabledButton"]["interactable"], false);
  EXPECT_EQ(objects[page + "_volumeSlider"]["value"], 80);
  EXPECT_FLOAT_EQ(objects[page + "_radialImage"]["fillAmount"].get<float>(), 0.8f);
  EXPECT_EQ(objects[page + "_nameField"]["text"], "Ada Lovelace") << "the limit of 12 characters";
  EXPECT_EQ(objects[page + "_countField"]["text"], "-1234") << "letters are dropped from a number";
  // The long list is half way down and keeps views only for its window.
  int shown = 0;
  // The closing bracket must end the path, so a row counts once and the objects inside it do not.
  for (const auto& [path, o] : objects)
    if (path.find("_longList/Content/ListItem[") != std::string::npos && path.back() == ']' && o["active"] == true)
      ++shown;
  // An 860-high window and its margins hold about 946 / 100 rows.
  EXPECT_GE(shown, 8);
  // 946 / 100 is about 9.5 rows, so 8 to 13 allows for partly visible ones yet fails if the list
  // builds views for all its items.
  EXPECT_LE(shown, 13);
  EXPECT_TRUE(objects.count(page + "_longList/Content/ListItem[5000]")) << "the middle of 10,000 items";
  // Rects are in screenshot pixels: the screen is what the shot is.
  const Json rect = objects["/UiDemoScene"]["rect"];
  const std::string size = std::to_string(rect[2].get<int>()) + "x" + std::to_string(rect[3].get<int>());
  EXPECT_EQ(size, GetParam());
  // Only guards against a missing or near-empty file; what the picture shows is not checked.
  EXPECT_TRUE(std::filesystem::file_size(scratch.path / "gallery.png") > 1000);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, UiGalleryTest, ::testing::Values("1080x1920", "1536x2048"));

// The pattern does find the row, as the message gives its full path, but the run must still stop
// with exit code 1.
TEST(UiGalleryScriptTest, ATapOnAWidgetOutsideItsScrollWindowStopsTheRunNamingTheLine) {
  test::ScratchFolder scratch;
  const std::string script = scratch.Write("miss.txt", "0.1 tap _scrollArea/**/Row[11]\n");
  const auto run = test::BinaryRun::Of("--headless --scene ui-demo --data-dir '" + (scratch.path / "data").string() +
                                       "' --script '" + script + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr("script line 1: tap: '/UiDemoScene/Page/_scrollArea/Content/Row[11]'"));
}

}  // namespace
