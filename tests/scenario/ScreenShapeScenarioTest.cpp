// Every screen of the app on every screen shape it meets, from a small phone
// to a large tablet and a tall phone with a notch: each control a user can
// touch lies on the screen and a tap at its centre reaches it, and the dialog
// cards stay clear of the bottom menu and the notch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

struct Shape {
  int width, height, notch;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Shape kShapes[] = {{720, 1280, 0}, {1080, 1920, 0}, {1440, 3200, 110}, {1536, 2048, 0}, {2048, 2732, 0}};

struct Screen {
  const char* name;
  const char* open;   // script line that brings it up, after the previous one
  const char* card;   // the dialog whose "Panel" card must fit, if it is one
  const char* close;  // script line that leaves it
};

const Screen kScreens[] = {
    {"ball", "", "", ""},
    {"settings", "tap BallMenu/_settingsButton", "SettingsManagerDialog", "tap SettingsManagerDialog/**/_closeButton"},
    {"ball-settings", "tap BallManagerDialog/**/_settingsButton", "BallSettingsDialog",
     "tap BallSettingsDialog/**/_closeButton"},
    {"coin", "tap BallMenu/_coinButton", "", ""},
    {"coin-settings", "tap CoinManagerDialog/**/_settingsButton", "CoinSettingsDialog",
     "tap CoinSettingsDialog/**/_closeButton"},
    {"fingers", "tap BallMenu/_fingersButton", "", ""},
    {"roulette", "tap BallMenu/_rouletteButton", "", ""},
    {"roulette-settings", "tap RouletteDialog/**/_settingsButton", "RouletteSettings",
     "tap RouletteSettings/**/_closeButton"},
    {"random-number", "tap BallMenu/_randomButton", "", ""},
};

// The dim backdrop behind a card closes it from anywhere around the card, so
// its centre is meant to be covered by the card.
bool IsBackdrop(const std::string& path) { return path.find("_hideDialogButtonArea") != std::string::npos; }

struct Control {
  std::string path;
  double x, y, width, height;  // screen pixels, y from the top
};

// The controls a user can reach: with a dialog open, those of the dialog (it
// stands over the screen and its menu on purpose); else all of the screen's.
std::vector<Control> Controls(const nlohmann::json& dump, const std::string& dialog) {
  std::vector<Control> found;
  for (const auto& object : dump["objects"]) {
    if (!object.value("active", false) || !object.value("interactable", false) || !object.contains("rect")) continue;
    const std::string path = object["path"];
    if (IsBackdrop(path) || (!dialog.empty() && path.find("/" + dialog + "/") == std::string::npos)) continue;
    const auto& r = object["rect"];
    found.push_back({path, r[0], r[1], r[2], r[3]});
  }
  return found;
}

using test::ActiveObject;

// One pass over every screen; `at` adds what is done while a screen is up.
template <typename At>
std::string Script(At at) {
  std::ostringstream script;
  double t = 0.3;
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    const Screen& screen = kScreens[i];
    if (*screen.open) script << (t += 0.1) << " " << screen.open << "\n", t += 0.6;
    at(script, i, t += 0.1);
    t += 0.1;
    if (*screen.close) script << (t += 0.1) << " " << screen.close << "\n", t += 0.6;
  }
  return script.str();
}

std::string Launch(const test::ScratchFolder& scratch, const Shape& shape, const std::string& script,
                   const std::string& data) {
  return "--headless --seed 1 --device-language English --data-dir '" + (scratch.path / data).string() +
         "' --screenshot-size " + shape.Name() + " --safe-area-top " + std::to_string(shape.notch) + " --script '" +
         script + "'";
}

class ScreenShapeScenario : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapeScenario, EveryControlIsOnScreenAndReachedByATapAtItsCentre) {
  const Shape shape = GetParam();
  test::ScratchFolder scratch;
  const std::string dumps = Script([&](std::ostringstream& s, std::size_t i, double t) {
    s << t << " dump " << (scratch.path / (std::string(kScreens[i].name) + ".json")).string() << "\n";
  });
  const auto first = test::BinaryRun::Of(Launch(scratch, shape, scratch.Write("dumps.txt", dumps), "first"));
  ASSERT_EQ(first.exitCode, 0) << first.output;

  std::vector<std::vector<Control>> controls;
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(shape.Name() + " " + screen.name);
    const auto dump = nlohmann::json::parse(scratch.Read(std::string(screen.name) + ".json"));
    controls.push_back(Controls(dump, screen.card));
    EXPECT_GT(controls.back().size(), 1u) << "the screen has controls beside the menu";
    for (const Control& c : controls.back()) {
      EXPECT_GE(c.x, -0.5) << c.path;
      EXPECT_GE(c.y, shape.notch - 0.5) << c.path << " sits below the notch";
      EXPECT_LE(c.x + c.width, shape.width + 0.5) << c.path;
      EXPECT_LE(c.y + c.height, shape.height + 0.5) << c.path;
    }
    if (!*screen.card) continue;
    const nlohmann::json* card = ActiveObject(dump, std::string(screen.card) + "/Panel");
    const nlohmann::json* menu = ActiveObject(dump, "BallMenu");
    ASSERT_TRUE(card && menu);
    const double cardTop = (*card)["rect"][1], cardBottom = cardTop + (*card)["rect"][3].get<double>();
    EXPECT_LE(cardBottom, (*menu)["rect"][1].get<double>() + 0.5) << "the card stays above the menu";
    EXPECT_GE(cardTop, shape.notch - 0.5) << "and below the notch";
    EXPECT_LE((*card)["rect"][2].get<double>(), 0.92 * shape.width) << "with a margin at each side";
  }

  // The same walk again, probing each control where the first walk found it.
  const std::string probes = Script([&](std::ostringstream& s, std::size_t i, double t) {
    for (const Control& c : controls[i]) s << t << " probe " << c.path << "\n";
    s << t << " screenshot " << (scratch.path / (std::string(kScreens[i].name) + ".png")).string() << "\n";
  });
  const auto second = test::BinaryRun::Of(Launch(scratch, shape, scratch.Write("probes.txt", probes), "second"));
  EXPECT_EQ(second.exitCode, 0) << second.output;
  for (const Screen& screen : kScreens)
    EXPECT_TRUE(std::filesystem::exists(scratch.path / (std::string(screen.name) + ".png"))) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenShapeScenario, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return "Screen" + info.param.Name(); });

}  // namespace
