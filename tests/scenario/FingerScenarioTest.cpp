// The finger chooser driven through the black-box interface on a phone:
// fingers rest on the screen, another touch presses start, and the dump
// tells which ring the highlight stopped on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/AnalyticsUtils.hpp"
#include "app/scene/FingerDialogTemplate.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/math/Color.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using app::FingerDialogTemplate;

// Holds one run's scratch folder and data folder. The screen is fixed at 1080x1920, which the
// pixel positions in the tests below rely on.
struct Phone {
  test::ScratchFolder scratch;
  std::filesystem::path data = scratch.path / "data";

  explicit Phone(const std::string& ballTheme = {}) {
    // Without a theme nothing is written, so the app starts with no stored preferences at all.
    if (ballTheme.empty()) return;
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    stored.SetString(app::ThemeUtils::kBallThemeKey, ballTheme);
  }
  test::BinaryRun Run(const std::string& script) {
    scratch.Write("run.txt", script);
    return test::BinaryRun::Of("--headless --seed 1 --platform android --screenshot-size 1080x1920 --data-dir '" +
                               data.string() + "' --script '" + (scratch.path / "run.txt").string() + "'");
  }
  // Gives a whole script line with its line break, so calls can be joined with the other pieces.
  // The lines have to be joined in order of time.
  std::string DumpAt(double t, const std::string& name) const {
    return std::to_string(t) + " dump " + (scratch.path / (name + ".json")).string() + "\n";
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

// Where finger `id` rests, as script fractions of the screen.
double RestX(int id) { return 0.15 + 0.175 * (id % 5); }
// The whole-number division starts a new row after five fingers: ids 0 to 4 rest at 0.3, ids 5 to
// 9 at 0.45. Finger 7 rests at x 0.15 + 0.175 * 2 = 0.5 and y 0.45.
double RestY(int id) { return 0.3 + 0.15 * (id / 5); }

// All touches carry the same time and go down in the order of their ids, and none is lifted, so
// the fingers stay on the screen until the script says otherwise.
std::string FingersDown(double t, int count) {
  std::string lines;
  for (int id = 0; id < count; ++id)
    lines += std::to_string(t) + " touch-down " + std::to_string(id) + " " + std::to_string(RestX(id)) + " " +
             std::to_string(RestY(id)) + "\n";
  return lines;
}

const std::string kOpen = "0.5 tap _fingersButton\n";

struct Ring {
  std::vector<double> color;
  std::vector<double> position;
};

// Skips inactive places, so the ring of a lifted finger no longer counts. An index into the result
// is the place among the active rings in dump order, not the number in the object's name.
std::vector<Ring> Rings(const nlohmann::json& dump) {
  std::vector<Ring> rings;
  for (const auto& object : dump["objects"]) {
    const std::string name = object["name"];
    if (!name.starts_with("FingerPlace[") || !object.value("active", false)) continue;
    rings.push_back({object["color"].get<std::vector<double>>(), object["position"].get<std::vector<double>>()});
  }
  return rings;
}

// Compares all four channels, alpha included. The allowance of 0.003 is below one step of an 8-bit
// channel (1/255, about 0.0039), so neighbouring colours stay apart.
bool Same(const std::vector<double>& dumped, const engine::Color& c) {
  const double want[] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i)
    if (std::fabs(dumped[static_cast<std::size_t>(i)] - want[i]) > 0.003) return false;
  return true;
}

// Returns indices into the list from Rings, so a test can check both how many rings have a colour
// and which ones.
std::vector<int> RingsOf(const nlohmann::json& dump, const engine::Color& color) {
  std::vector<int> found;
  const std::vector<Ring> rings = Rings(dump);
  for (std::size_t i = 0; i < rings.size(); ++i)
    if (Same(rings[i].color, color)) found.push_back(static_cast<int>(i));
  return found;
}

using test::Vibrations;

// Also checks the group and volume of each tick while counting; a wrong one is reported without
// stopping the count.
int Ticks(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& s : dump["sounds"]) {
    if (s["clip"] != "picc_up_666") continue;
    EXPECT_EQ(s["group"], "SFX");
    EXPECT_NEAR(s["volume"].get<double>(), 0.3, 1e-6);
    ++n;
  }
  return n;
}

int Count(const std::vector<int>& values, int value) {
  return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// The steps of a full 5 s selection along the scene's curve.
int FullSelectionSteps() {
  // Takes the curve from the app's own code, so the expected count follows a change to it. Each
  // step uses up the curve's value times 5 s: a constant 0.125 would give steps of 0.625 s and a
  // count of 8. The curve has to stay above zero, or the loop would not end.
  const engine::AnimationCurve curve = FingerDialogTemplate::SwitchSpeed();
  const float chooseTime = 5;
  int steps = 0;
  for (float spent = 0; spent < chooseTime; spent += chooseTime * curve.Evaluate(spent / chooseTime)) ++steps;
  return steps;
}

TEST(FingerScenario, ThreeRestingFingersAndAFourthTouchOnStartEndOnOneChosenRing) {
  Phone phone;
  // The selection starts at 2 and takes about 5 s, so the dump at 3 falls inside it and the one at
  // 8.5 after it.
  const auto run = phone.Run(kOpen + FingersDown(1, 3) + phone.DumpAt(1.5, "rest") + "2 tap _startButton\n" +
                             phone.DumpAt(3, "running") + phone.DumpAt(8.5, "chosen"));
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const nlohmann::json rest = phone.Dump("rest");
  EXPECT_EQ(Rings(rest).size(), 3u);
  EXPECT_EQ(RingsOf(rest, FingerDialogTemplate::kCommon).size(), 3u);

  const nlohmann::json running = phone.Dump("running");
  EXPECT_EQ(RingsOf(running, FingerDialogTemplate::kHighlighted).size(), 1u);
  EXPECT_EQ(Count(Vibrations(running), 200), 0);

  const nlohmann::json chosen = phone.Dump("chosen");
  const int steps = FullSelectionSteps();
  // The highlight moves on by one ring per step and wraps round: 10 steps over 3 rings would end
  // on index 1. Comparing with a list of one element also demands that no other ring is
  // highlighted.
  EXPECT_EQ(RingsOf(chosen, FingerDialogTemplate::kHighlighted), std::vector<int>{steps % 3});
  // The picked ring keeps kHighlighted; kChosen is the colour the other two take once the choice
  // is made.
  EXPECT_EQ(RingsOf(chosen, FingerDialogTemplate::kChosen).size(), 2u);
  const std::vector<int> ms = Vibrations(chosen);
  // Each step gives a vibration of 30 ms and one tick; the choice gives a single one of 200 ms,
  // which has to come last.
  EXPECT_EQ(Count(ms, 30), steps);
  EXPECT_EQ(Count(ms, 200), 1);
  ASSERT_FALSE(ms.empty());
  EXPECT_EQ(ms.back(), 200);
  EXPECT_EQ(Ticks(chosen), steps);
  for (const auto& s : chosen["sounds"]) {
    if (s["clip"] == "picc_up_666") {
      EXPECT_NEAR(s["position"].get<double>(), 0.1, 1e-6);
    }
  }
  EXPECT_EQ(chosen["prefs"][app::AnalyticsUtils::TRIES_PER_SESSION_FINGERS], "1");
}

TEST(FingerScenario, AFingerLiftedMidSelectionStopsItWithoutAChoice) {
  Phone phone;
  const auto run = phone.Run(kOpen + FingersDown(1, 3) + "2 tap _startButton\n3 touch-up 1\n" +
                             phone.DumpAt(3.1, "lifted") + phone.DumpAt(9, "later"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json lifted = phone.Dump("lifted");
  const nlohmann::json later = phone.Dump("later");
  EXPECT_EQ(Rings(later).size(), 2u);
  EXPECT_EQ(RingsOf(later, FingerDialogTemplate::kCommon).size(), 2u) << "a lift recolours every ring";
  // The dumps are taken 0.1 s and 6 s after the lift. Equal lists mean that the selection stopped
  // for good, as an undisturbed one would have gone on stepping past 3.1.
  EXPECT_EQ(Vibrations(later), Vibrations(lifted)) << "no step after the lift";
  EXPECT_EQ(Count(Vibrations(later), 200), 0);
  EXPECT_LT(Count(Vibrations(later), 30), FullSelectionSteps());
}

TEST(FingerScenario, RingsFollowTheirMovingTouches) {
  Phone phone;
  const auto run = phone.Run(kOpen + FingersDown(1, 2) + "1.5 touch-move 0 0.5 0.5\n1.6 touch-move 1 0.8 0.2\n" +
                             phone.DumpAt(1.7, "moved"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<Ring> rings = Rings(phone.Dump("moved"));
  ASSERT_EQ(rings.size(), 2u);
  // Screen pixels, y up from the bottom of the 1080 x 1920 screen.
  EXPECT_NEAR(rings[0].position[0], 540, 0.5);
  EXPECT_NEAR(rings[0].position[1], 960, 0.5);
  EXPECT_NEAR(rings[1].position[0], 864, 0.5);
  // Script fractions count down from the top while ring positions count up from the bottom, so y
  // 0.2 becomes (1 - 0.2) * 1920 = 1536. Finger 0 at the middle could not show a flipped axis;
  // this one does.
  EXPECT_NEAR(rings[1].position[1], 1536, 0.5);
}

TEST(FingerScenario, FiveAndTenFingersEachEndOnTheRingTheStepsLeadTo) {
  // Five fingers fill one row of resting places and ten fill both. Each count gets a new Phone, so
  // the second run does not start from the first one's data.
  for (int fingers : {5, 10}) {
    Phone phone;
    const auto run = phone.Run(kOpen + FingersDown(1, fingers) + "2 tap _startButton\n" + phone.DumpAt(8.5, "chosen"));
    ASSERT_EQ(run.exitCode, 0) << fingers << " fingers\n" << run.output;
    const nlohmann::json chosen = phone.Dump("chosen");
    EXPECT_EQ(Rings(chosen).size(), static_cast<std::size_t>(fingers));
    EXPECT_EQ(RingsOf(chosen, FingerDialogTemplate::kHighlighted), std::vector<int>{FullSelectionSteps() % fingers})
        << fingers << " fingers";
    EXPECT_EQ(Count(Vibrations(chosen), 200), 1) << fingers << " fingers";
  }
}

TEST(FingerScenario, TheDarkBallThemeGivesTheDarkRings) {
  // The theme is stored before the app starts, so the rings are dark from the first touch. With
  // two fingers, one ring ends highlighted and the other takes the second dark colour.
  Phone phone("Ball_Lava");
  const auto run = phone.Run(kOpen + FingersDown(1, 2) + "2 tap _startButton\n" + phone.DumpAt(8.5, "chosen"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json chosen = phone.Dump("chosen");
  EXPECT_EQ(RingsOf(chosen, FingerDialogTemplate::kDarkHighlighted).size(), 1u);
  EXPECT_EQ(RingsOf(chosen, FingerDialogTemplate::kDarkChosen).size(), 1u);
}

}  // namespace
