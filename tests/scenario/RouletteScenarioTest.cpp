// The roulette wheel driven through the black-box interface with a fixed
// seed: what a user sees and hears from the first visit to a spin's result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/audio/SoundPlayer.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/SetupFileEnvelope.hpp"
#include "app/menu/BallMenu.hpp"
#include "app/roulette/RouletteDialog.hpp"
#include "app/roulette/RouletteElement.hpp"
#include "app/roulette/RouletteSpin.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/automation/Base64.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/JsonUtility.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "engine/ui/Button.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"
#include "tests/unit/ball/MessageCounter.hpp"

namespace {

using app::RouletteElementContent;
using app::RouletteSetup;
using app::RouletteVariants;

using test::ExpandScript;
using test::Translations;

// Makes a wheel with rows R0, R1 and so on, all switched on, in the built-in colours. The labels
// follow the index, so a sector can be traced to its row.
RouletteSetup Wheel(const std::string& name, int rows) {
  std::vector<RouletteElementContent> contents;
  for (int i = 0; i < rows; ++i)
    contents.emplace_back("R" + std::to_string(i), app::DefaultRoulettes::RowColor(i, app::DefaultRoulettes::Palette()));
  return RouletteSetup(name, std::move(contents));
}

// A phone whose roulette has been opened before, with these wheels and this
// current wheel; without wheels, a phone on which nothing ever ran.
struct Phone {
  test::ScratchFolder scratch;
  // Relies on scratch being declared, and so initialised, first.
  std::filesystem::path data = scratch.path / "data";

  // Leaves the data folder empty, which makes the run a first visit.
  Phone() { std::filesystem::create_directories(data); }
  // Writes the preferences and the wheel file before the app starts. `current` is an index into
  // `wheels`, and `prefs` adds further integer settings, such as sounds off.
  Phone(const RouletteVariants& wheels, int current, std::vector<std::pair<const char*, int>> prefs = {}) {
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    // A recorded visit keeps the app from seeding its built-in wheels over the ones saved here.
    stored.SetInt(app::RouletteUtils::VISITS, 1);
    stored.SetInt(app::RouletteUtils::LAST_ROULETTE, current);
    for (const auto& [key, value] : prefs) stored.SetInt(key, value);
    // SaveChanges is given no folder, so the engine holding it must exist during the call.
    engine::Engine writer;
    writer.SetDataFolder(std::make_unique<engine::DataFolder>(data));
    app::RouletteUtils::SaveChanges(wheels);
  }

  // Runs `script`; "DUMP name" becomes a dump to name.json.
  test::BinaryRun Run(const std::string& script, const std::string& flags = {}) {
    // The expansion needs the scratch path because the dumps are read back from there by Dump.
    scratch.Write("run.txt", ExpandScript(script, scratch.path));
    // The flags go in unquoted, so one string can carry an option together with its value, as in
    // "--device-language Russian".
    return test::BinaryRun::Of("--headless --seed 1 --data-dir '" + data.string() + "' " + flags + " --script '" +
                               (scratch.path / "run.txt").string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

using test::ActiveObject;

std::string Text(const nlohmann::json& dump, const std::string& pathEnd) {
  const nlohmann::json* object = ActiveObject(dump, pathEnd);
  return object && object->contains("text") ? (*object)["text"].get<std::string>() : "<none>";
}

// A missing object and one without the flag both read as false.
bool Interactable(const nlohmann::json& dump, const std::string& pathEnd) {
  const nlohmann::json* object = ActiveObject(dump, pathEnd);
  return object && object->value("interactable", false);
}

// Returns the times at which the clip was started, in the dump's order, and checks on the way that
// each start used the SFX group, volume 0.25 and the right position: 8 for the spin's clip, 0 for
// any other. These checks are not fatal, so the caller still gets its list.
std::vector<double> SoundsOf(const nlohmann::json& dump, const std::string& clip) {
  std::vector<double> at;
  for (const auto& sound : dump["sounds"]) {
    if (sound["clip"] != clip) continue;
    EXPECT_EQ(sound["group"], "SFX");
    EXPECT_NEAR(sound["volume"].get<double>(), 0.25, 1e-6);
    EXPECT_NEAR(sound["position"].get<double>(), clip == "15850" ? 8.0 : 0.0, 1e-6);
    at.push_back(sound["t"]);
  }
  return at;
}

std::string Tries(const nlohmann::json& dump) {
  return dump["prefs"].value("AnalyticsUtils.TRIES_PER_SESSION_ROULETTE", std::string("<none>"));
}

// Probes index 0, 1, 2 and so on until one has no active object. The count therefore stops at the
// first gap: sectors 0, 1 and 3 would give 2.
int SectorCount(const nlohmann::json& dump) {
  int n = 0;
  while (ActiveObject(dump, "/_wheel/RouletteElement[" + std::to_string(n) + "]")) ++n;
  return n;
}

constexpr const char* kPress = "RouletteDialog/**/_startButton";

TEST(RouletteScenario, TheFirstVisitSeedsTheBuiltInWheelsAndShowsTheFirst) {
  // Nothing is stored, so the app has to create the wheels itself.
  Phone phone;
  const auto run = phone.Run("0.5 tap _rouletteButton\n1 DUMP first\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = phone.Dump("first");
  // The expected file is built with the app's own encoder from the built-in wheels, so the test
  // follows when those wheels change.
  const std::string file = app::SetupFileEnvelope::Encode(engine::JsonUtility::ToJson(app::DefaultRoulettes::Wheels()));
  // The dump carries file contents in Base64, so the expected bytes are encoded the same way.
  EXPECT_EQ(dump["files"]["roulettes.txt"], engine::Base64::Encode(file));
  EXPECT_EQ(dump["prefs"]["RouletteUtils.VISITS"], 1);
  EXPECT_EQ(Text(dump, "/_titleText"), "Yes or no");
  EXPECT_EQ(SectorCount(dump), 2);
  EXPECT_EQ(Text(dump, "RouletteElement[0]/_text"), "Yes");
  EXPECT_EQ(Text(dump, "RouletteElement[1]/_text"), "No");
  EXPECT_TRUE(Interactable(dump, "/_startButton"));
}

// The sector under the pointer, read from the wheel's final angle and the
// sector geometry alone (sector i spans i·360/n to (i+1)·360/n on the wheel).
int SectorUnderPointer(const nlohmann::json& dump, int n, float* intoSector) {
  const float z = (*ActiveObject(dump, "/_wheel"))["rotation"][2].get<float>();
  // The pointer sits at 270 degrees; taking off the wheel's turn gives the angle on the wheel
  // itself. fmod keeps the sign of its argument, so 720 is added to keep it positive. With z = 300
  // and six sectors: 270 - 300 + 720 = 690, which leaves 330, so with a width of 60 it is sector
  // 5, 30 degrees in.
  const float local = std::fmod(270.0f - z + 720.0f, 360.0f);
  const float width = 360.0f / static_cast<float>(n);
  // The cast cuts off the fraction, so an angle on a border belongs to the sector that begins
  // there.
  const int id = static_cast<int>(local / width);
  *intoSector = local - static_cast<float>(id) * width;
  return id;
}

TEST(RouletteScenario, ASpinSoundsCountsAndLeavesTheSectorUnderThePointerOut) {
  // The widths run from 180 degrees down to 36, so the border margin is checked on wide and narrow
  // sectors.
  for (int n : {2, 3, 6, 10}) {
    // The wheel under test is second and current, so an app that opened the first one would show
    // three sectors instead of n.
    Phone phone(RouletteVariants({Wheel("First", 3), Wheel("Mine", n)}), 1);
    // The press at 1 gives a stop at 6 and the winner's slide until 7; the last dump follows at
    // 7.2, when everything rests.
    const auto run = phone.Run("0.5 tap _rouletteButton\n0.9 DUMP before\n1 tap " + std::string(kPress) +
                               "\n1.1 DUMP spinning\n7.2 DUMP stopped\n");
    ASSERT_EQ(run.exitCode, 0) << n << "\n" << run.output;
    const auto before = phone.Dump("before"), spinning = phone.Dump("spinning"), stopped = phone.Dump("stopped");
    // Together with the next check this pins the moment of counting: not on opening the tool, and
    // not as late as the result.
    EXPECT_EQ(Tries(before), "<none>");
    EXPECT_EQ(Tries(spinning), "1") << "counted when the wheel starts";
    EXPECT_FALSE(Interactable(spinning, "/_startButton"));
    const auto spin = SoundsOf(stopped, "15850"), stop = SoundsOf(stopped, "record_2");
    // Both sizes are asserted because the first elements are read below.
    ASSERT_EQ(spin.size(), 1u);
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_NEAR(spin[0], 1.0, 0.02);
    EXPECT_NEAR(stop[0], 6.0, 0.05) << "five seconds of spin";

    float into = 0;
    // The winner is worked out from the wheel's angle, not from anything the app announced, so the
    // sector that slides out is held against what a user would see.
    const int winner = SectorUnderPointer(stopped, n, &into);
    const float width = 360.0f / static_cast<float>(n);
    // The wheel must stop clear of both borders of the sector, so that the result is plain to the
    // eye. With ten sectors, `into` has to lie between the margin and 36 minus the margin; 0.01
    // allows for float rounding.
    EXPECT_GE(into, app::RouletteSpin::kBorderMargin - 0.01f) << n;
    EXPECT_LE(into, width - app::RouletteSpin::kBorderMargin + 0.01f) << n;
    // Sectors at rest share the wheel's centre as their position, so the distance from it tells
    // how far one has slid.
    const auto& centre = (*ActiveObject(stopped, "/_wheel"))["position"];
    // Asserted before the loop, which dereferences the object of every sector from 0 to n - 1.
    ASSERT_EQ(SectorCount(stopped), n);
    for (int i = 0; i < n; ++i) {
      const std::string sector = "RouletteElement[" + std::to_string(i) + "]";
      const auto& at = (*ActiveObject(stopped, "/_wheel/" + sector))["position"];
      // Only the distance matters here: the direction of the slide depends on the sector and on
      // where the wheel stopped.
      const double moved = std::hypot(at[0].get<double>() - centre[0].get<double>(),
                                      at[1].get<double>() - centre[1].get<double>());
      // The fourth colour component is the opacity: 1 for the winner's label, 0 for the others
      // once they have faded.
      const double alpha = (*ActiveObject(stopped, sector + "/_text"))["color"][3];
      if (i == winner) {
        EXPECT_NEAR(moved, app::RouletteElement::kWinDistance, 0.5) << n << " sectors: the winner slid out";
        EXPECT_DOUBLE_EQ(alpha, 1.0);
      } else {
        EXPECT_NEAR(moved, 0, 0.01) << n << " sectors: sector " << i << " stays";
        EXPECT_DOUBLE_EQ(alpha, 0.0) << n << " sectors: sector " << i << "'s label faded";
      }
    }
    EXPECT_TRUE(Interactable(stopped, "/_startButton")) << "ready once the winner stands out";
  }
}

TEST(RouletteScenario, APressWhileTheWinnerStandsOutFirstSlidesItBack) {
  Phone phone(RouletteVariants({Wheel("Mine", 4)}), 0);
  // By 8 the first winner has long stood out. The second press starts its slide back, which takes
  // 0.3 s: the dump at 8.1 falls within it, the one at 8.5 after the new spin has begun.
  const auto run = phone.Run("0.5 tap _rouletteButton\n1 tap " + std::string(kPress) + "\n8 tap " + kPress +
                             "\n8.1 DUMP sliding\n8.5 DUMP again\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto sliding = phone.Dump("sliding"), again = phone.Dump("again");
  EXPECT_EQ(SoundsOf(sliding, "15850").size(), 1u) << "no spin while the winner slides back";
  // Still 1: a try is counted when the wheel starts, not when the button is pressed.
  EXPECT_EQ(Tries(sliding), "1");
  EXPECT_FALSE(Interactable(sliding, "/_startButton"));
  const auto spins = SoundsOf(again, "15850");
  // Guards the read of spins[1] below.
  ASSERT_EQ(spins.size(), 2u);
  EXPECT_NEAR(spins[1], 8.3, 0.05) << "the spin follows the 0.3 s slide back";
  EXPECT_EQ(Tries(again), "2");
  const auto& centre = (*ActiveObject(again, "/_wheel"))["position"];
  // No sector may stay displaced once the second spin runs, whichever one had won the first.
  for (int i = 0; i < 4; ++i) {
    const auto& at = (*ActiveObject(again, "/_wheel/RouletteElement[" + std::to_string(i) + "]"))["position"];
    EXPECT_NEAR(at[0].get<double>(), centre[0].get<double>(), 0.01);
    EXPECT_NEAR(at[1].get<double>(), centre[1].get<double>(), 0.01);
  }
}

TEST(RouletteScenario, LeavingMidSpinAnnouncesNothingAndTheNextVisitStartsFresh) {
  Phone phone(RouletteVariants({Wheel("Mine", 5)}), 0);
  // The spin would last from 1 to 6. The tool is left at 3 and opened again at 7, so a result that
  // outlived the visit would already have sounded by the dump.
  const auto run = phone.Run("0.5 tap _rouletteButton\n1 tap " + std::string(kPress) +
                             "\n3 tap _ballButton\n7 tap _rouletteButton\n7.5 DUMP back\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto back = phone.Dump("back");
  EXPECT_TRUE(SoundsOf(back, "record_2").empty()) << "no result for a spin left behind";
  EXPECT_TRUE(Interactable(back, "/_startButton"));
  // The wheel is back at its starting angle and not where the spin was cut off.
  EXPECT_NEAR((*ActiveObject(back, "/_wheel"))["rotation"][2].get<double>(), 0, 1e-4);
  // Leaving in the middle of a spin must not log an error either; the text of a failing line is
  // printed.
  for (const auto& line : back["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST(RouletteScenario, WithSoundsOffTheSpinRunsAndEndsSilently) {
  // The stored 0 switches the sounds off before the app starts.
  Phone phone(RouletteVariants({Wheel("Mine", 3)}), 0, {{app::SoundPlayer::PrefName, 0}});
  const auto run = phone.Run("0.5 tap _rouletteButton\n1 tap " + std::string(kPress) + "\n7.2 DUMP stopped\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto stopped = phone.Dump("stopped");
  // The whole list is empty, so neither the spin, the stop nor any tap made a sound.
  EXPECT_TRUE(stopped["sounds"].empty());
  EXPECT_EQ(Tries(stopped), "1");
  EXPECT_TRUE(Interactable(stopped, "/_startButton"));
  // The outcome is read from the picture alone: the sector under the pointer keeps its opaque
  // label, which shows that the spin went through to its result without sound.
  float into = 0;
  const int winner = SectorUnderPointer(stopped, 3, &into);
  EXPECT_DOUBLE_EQ((*ActiveObject(stopped, "RouletteElement[" + std::to_string(winner) + "]/_text"))["color"][3], 1.0);
}

TEST(RouletteScenario, NothingToSpinShowsAHintAndAPressDoesNothing) {
  // The false switches the wheel's single row off.
  RouletteSetup allOff("All off", {RouletteElementContent("a", false, {1, 0, 0, 1})});
  // Two of the cases share a hint, since a wheel with all rows off and a wheel without rows both
  // leave nothing to spin; having no wheel at all has its own.
  const struct {
    const char* label;
    RouletteVariants wheels;
    const char* hint;
  } cases[] = {{"a wheel without rows on", RouletteVariants({allOff}), "roulette_no_rows"},
               {"a wheel without rows", RouletteVariants({RouletteSetup("Bare")}), "roulette_no_rows"},
               {"no wheel at all", RouletteVariants(), "roulette_no_wheels"}};
  const nlohmann::json en = Translations("en");
  for (const auto& c : cases) {
    // Index 0 is stored even when there are no wheels, so the last case also covers a current
    // index that points at nothing.
    Phone phone(c.wheels, 0);
    const auto run = phone.Run("0.5 tap _rouletteButton\n1 tap " + std::string(kPress) + "\n1.5 DUMP pressed\n");
    ASSERT_EQ(run.exitCode, 0) << c.label << "\n" << run.output;
    const auto pressed = phone.Dump("pressed");
    EXPECT_EQ(SectorCount(pressed), 0) << c.label;
    EXPECT_EQ(Text(pressed, "/_titleText"), en[c.hint].get<std::string>()) << c.label;
    EXPECT_TRUE(pressed["sounds"].empty()) << c.label;
    // A press that starts no wheel is not counted as a try.
    EXPECT_EQ(Tries(pressed), "<none>") << c.label;
    // The button stays usable although a press does nothing, and the settings stay within reach,
    // where rows and wheels can be added.
    EXPECT_TRUE(Interactable(pressed, "/_startButton")) << c.label;
    EXPECT_TRUE(Interactable(pressed, "RouletteDialog/_settingsButton")) << c.label;
  }
}

TEST(RouletteScenario, BuiltInTextsShowInTheLanguageAndTheUsersVerbatim) {
  // The second wheel mixes both kinds of text: a name with quotes and Cyrillic letters, a row that
  // holds the built-in key "roulette_yes", and a row that holds the plain word "Yes".
  const RouletteVariants wheels({app::DefaultRoulettes::Wheels().GetRoulette(0),
                                 RouletteSetup("Мой \"выбор\"", {RouletteElementContent("roulette_yes", {1, 0, 0, 1}),
                                                                 RouletteElementContent("Yes", {0, 0, 1, 1})})});
  const nlohmann::json ru = Translations("ru");
  const struct {
    int current;
    // With Russian set, the key comes out as the Russian word while the plain "Yes" stays as
    // typed.
    std::string title, row0, row1;
  } cases[] = {{0, ru["roulette_wheel_yes_no"], ru["roulette_yes"], ru["roulette_no"]},
               {1, "Мой \"выбор\"", ru["roulette_yes"], "Yes"}};
  for (const auto& c : cases) {
    Phone phone(wheels, c.current);
    // The expected texts come from the Russian translations, so the device language has to match.
    const auto run = phone.Run("0.5 tap _rouletteButton\n1 DUMP shown\n", "--device-language Russian");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto shown = phone.Dump("shown");
    EXPECT_EQ(Text(shown, "/_titleText"), c.title);
    EXPECT_EQ(Text(shown, "RouletteElement[0]/_text"), c.row0) << "a typed built-in term is shown translated";
    EXPECT_EQ(Text(shown, "RouletteElement[1]/_text"), c.row1);
  }
}

TEST(RouletteScenario, AWheelChosenInTheSettingsMidSpinReplacesTheSpinningOne) {
  Phone phone;
  // The wheel starts at 1 and is replaced at 2.6. The dump at 8 lies beyond 6, when the first spin
  // would have stopped, so a result left over from it would show.
  const auto run = phone.Run("0.5 tap _rouletteButton\n1 tap " + std::string(kPress) +
                             "\n2 tap RouletteDialog/_settingsButton\n2.3 tap RouletteSettings/**/_templatesButton\n"
                             "2.6 tap RouletteSettings/**/RouletteTemplate[2]/_choosePart\n8 DUMP chosen\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto chosen = phone.Dump("chosen");
  const nlohmann::json en = Translations("en");
  EXPECT_EQ(Text(chosen, "/_titleText"), en["roulette_wheel_food"].get<std::string>());
  // The food wheel has six rows against the two of the first wheel, so the sectors were rebuilt
  // and not just the title.
  EXPECT_EQ(SectorCount(chosen), 6);
  EXPECT_EQ(ActiveObject(chosen, "RouletteSettings"), nullptr) << "the settings closed";
  EXPECT_TRUE(SoundsOf(chosen, "record_2").empty()) << "the abandoned spin announced nothing";
  EXPECT_NEAR((*ActiveObject(chosen, "/_wheel"))["rotation"][2].get<double>(), 0, 1e-4);
  EXPECT_TRUE(Interactable(chosen, "/_startButton"));
  EXPECT_EQ(chosen["prefs"]["RouletteUtils.LAST_ROULETTE"], 2);
}

// Rebuilds come from the settings over the bus; here the bus is driven directly.
class RouletteRebuildTest : public test::AppFixture {
 protected:
  // Runs the app inside the test, opens the roulette through the menu as a user would, and keeps
  // its dialog. If the assertion at the end fails, the test body is skipped, so the tests may use
  // `dialog` unchecked.
  void SetUp() override {
    LoadMain();
    Frames(2);
    engine.scene().FindObjectOfType<app::BallMenu>()->SwitchDialog(app::GameDialog::Roulette);
    Frames(2);
    dialog = engine.scene().FindObjectOfType<app::RouletteDialog>();
    ASSERT_NE(dialog, nullptr);
  }
  engine::Button* StartButton() const { return dialog->_startButton.get(); }
  float WheelAngle() const { return dialog->_wheel.get()->rawLocalEulerAngles().z; }
  bool SpinSoundPlaying() const {
    // A source may have no clip, so that is checked before the name is read.
    for (engine::AudioSource* source : app::Context::SoundPlayer()->sources())
      if (source->isPlaying() && source->clip() && source->clip()->name() == "15850") return true;
    return false;
  }

  // Owned by the scene; SetUp fills it in for every test.
  app::RouletteDialog* dialog = nullptr;
};

TEST_F(RouletteRebuildTest, ARebuildMidSpinStopsItWithoutAWinner) {
  // Created before the press, so that they count any message sent from the start of the spin on.
  test::MessageCounter stopped(app::Messages::ROULETTE_STOPPED), complete(app::Messages::ROULETTE_COMPLETE);
  dialog->CheckStartWheel();
  // At 60 frames a second this is 1.5 s into the 5 s spin.
  Frames(90);
  // Without a running spin and its sound, the checks after the rebuild would prove nothing.
  ASSERT_TRUE(dialog->spinning());
  ASSERT_TRUE(SpinSoundPlaying());
  // No frame passes between this call and the checks below, so the rebuild has to take effect
  // within the broadcast.
  app::library::Messenger::Broadcast(app::Messages::REBUILD_ROULETTE);
  EXPECT_FALSE(dialog->spinning());
  EXPECT_FALSE(SpinSoundPlaying());
  EXPECT_EQ(WheelAngle(), 0.0f);
  EXPECT_TRUE(StartButton()->interactable());
  // More than six seconds, well past the 3.5 s that the stopped spin still had to go; a timer left
  // running would have announced a winner by now.
  Frames(400);
  EXPECT_EQ(stopped.count, 0) << "no stale winner";
  EXPECT_EQ(complete.count, 0);
  EXPECT_EQ(WheelAngle(), 0.0f);

  dialog->CheckStartWheel();
  EXPECT_TRUE(dialog->spinning()) << "the next press spins at once";
}

TEST_F(RouletteRebuildTest, ARebuildWhileTheWinnerSlidesBackStartsNoSpin) {
  dialog->CheckStartWheel();
  // 380 frames: 300 for the spin and 80 for the slide, which takes about a second.
  Frames(60 * 5 + 80);  // stopped, winner out
  ASSERT_TRUE(StartButton()->interactable());
  dialog->CheckStartWheel();  // the winner starts back
  // A tenth of a second, so the rebuild lands within the 0.3 s slide back.
  Frames(6);
  app::library::Messenger::Broadcast(app::Messages::REBUILD_ROULETTE);
  // Long enough for the old slide to have ended, and with it the moment when it would have started
  // a spin.
  Frames(60);
  EXPECT_FALSE(dialog->spinning()) << "the old winner's return must not start the new wheel";
  EXPECT_TRUE(StartButton()->interactable());
  for (app::RouletteElement* element : dialog->elements()) EXPECT_FALSE(element->moved());
  // The rebuilt wheel has no winner standing out, so this press spins at once, with no slide back
  // first.
  dialog->CheckStartWheel();
  EXPECT_TRUE(dialog->spinning());
}

TEST_F(RouletteRebuildTest, SectorsOutsideTheToolsWheelIgnoreItsSpins) {
  // Created on its own, without a parent, so it is not part of the dialog's wheel.
  engine::GameObject* preview = engine.scene().Instantiate("RouletteElement", nullptr);
  ASSERT_NE(preview, nullptr);
  Frames(1);
  auto* element = preview->GetComponent<app::RouletteElement>();
  element->SetElement({1, 0, 0, 1}, "x", 0, 0.5f, 0, 2, false);
  EXPECT_FALSE(element->followsSpins());
  EXPECT_FALSE(element->listening());
  // The counterpart: the sectors of the tool's own wheel do listen.
  for (app::RouletteElement* sector : dialog->elements()) EXPECT_TRUE(sector->listening());
  // `auto` makes a copy, so the value stays as it was while the object might move.
  const auto position = preview->transform()->position();
  app::library::Bundle bundle;
  // Announces sector 0 as the winner without spinning anything. The 90 frames that follow are
  // longer than the one-second slide, so a preview that reacted would have left its place.
  app::library::Messenger::Broadcast(app::Messages::ROULETTE_STOPPED, bundle.Set("id", 0));
  Frames(90);
  EXPECT_EQ(preview->transform()->position().x, position.x);
  EXPECT_EQ(preview->transform()->position().y, position.y);
  EXPECT_FALSE(element->moved());
}

}  // namespace
