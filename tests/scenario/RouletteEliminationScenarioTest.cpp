// "Remove the winner" driven through the black-box interface: winners sit
// out the next spins of the wheel, which rebuilds without them, until the
// settings bring them back; the wheel's file never learns of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using app::RouletteElementContent;
using app::RouletteSetup;
using app::RouletteVariants;

// The tap target for a press on the start button; the scripts in both tests paste it in after
// "tap".
constexpr const char* kPress = "RouletteDialog/**/_startButton";
constexpr double kSpinAndSlide = 7;  // a 5 s spin, the winner's 1 s slide, a margin

// A phone whose current wheel has four rows, one of them switched off.
struct Phone {
  test::ScratchFolder scratch;
  // Built from scratch.path, so it must stay declared after scratch: members are initialised in
  // the order they are declared.
  std::filesystem::path data = scratch.path / "data";

  Phone() {
    // The folder has to exist before the database file inside it is opened on the next line.
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    // With a visit on record the app keeps the wheel saved below instead of seeding the built-in
    // ones.
    stored.SetInt(app::RouletteUtils::VISITS, 1);
    // Index 0 is "Lunch", the one wheel saved below.
    stored.SetInt(app::RouletteUtils::LAST_ROULETTE, 0);
    std::vector<RouletteElementContent> rows;
    for (int i = 0; i < 5; ++i)
      rows.emplace_back("R" + std::to_string(i), app::DefaultRoulettes::RowColor(i, app::DefaultRoulettes::Palette()));
    // Five rows are made and R2 goes off, which leaves R0, R1, R3 and R4 as the sectors the tests
    // expect.
    rows[2].Active = false;
    const RouletteVariants wheels({RouletteSetup("Lunch", std::move(rows))});
    // SaveChanges takes no folder, so an engine that holds the data folder has to be alive while
    // it runs.
    engine::Engine writer;
    writer.SetDataFolder(std::make_unique<engine::DataFolder>(data));
    app::RouletteUtils::SaveChanges(wheels);
  }

  // Runs `script`; "DUMP name" becomes a dump to name.json.
  test::BinaryRun Run(const std::string& script) {
    // A second Run overwrites run.txt but keeps the data folder, so it acts as a restart of the
    // same phone.
    scratch.Write("run.txt", test::ExpandScript(script, scratch.path));
    // The seed fixes the winners, and the language is set because Title is compared with English
    // text.
    return test::BinaryRun::Of("--headless --seed 3 --device-language English --data-dir '" + data.string() +
                               "' --script '" + (scratch.path / "run.txt").string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
};

// The labels of the sectors on the wheel.
std::set<std::string> Sectors(const nlohmann::json& dump) {
  // A set drops order and duplicates; the row labels differ from one another, so its size is still
  // the number of sectors.
  std::set<std::string> labels;
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    // An object without an "active" flag counts as inactive and is left out.
    if (path.find("/_wheel/RouletteElement[") != std::string::npos && path.ends_with("/_text") &&
        object.value("active", false) && object.contains("text"))
      labels.insert(object["text"].get<std::string>());
  }
  return labels;
}

std::string Title(const nlohmann::json& dump) {
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    if (path.find("/RouletteDialog/") != std::string::npos && path.ends_with("/_titleText") && object.contains("text"))
      return object["text"];
  }
  return "<none>";
}

// Counts how often the spin's clip was started. The dump lists sounds since the start of the run,
// so after three spins the result is 3, not 1.
std::size_t Spins(const nlohmann::json& dump) {
  return static_cast<std::size_t>(std::count_if(dump["sounds"].begin(), dump["sounds"].end(),
                                                [](const nlohmann::json& s) { return s["clip"] == "15850"; }));
}

// std::to_string writes six decimals, so 2.2 becomes "2.200000" in the script.
std::string At(double t) { return std::to_string(t); }

TEST(RouletteElimination, EachWinnerSitsOutOnceUntilBroughtBackAndTheFileKeepsEveryRow) {
  Phone phone;
  // Taken before the app runs, to be compared with the file's content after all the spins.
  const std::string wheelFile = phone.scratch.Read("data/roulettes.txt");
  // Switches the option on and closes the settings before the first dump, so spin0 shows the wheel
  // with the option on and no winner yet.
  std::string script =
      "0.5 tap _rouletteButton\n1 tap RouletteDialog/_settingsButton\n1.5 tap RouletteSettings/**/_removeWinnerToggle\n"
      "1.7 tap RouletteSettings/**/_closeButton\n2 DUMP spin0\n";
  double t = 2.2;
  // Presses fall at 2.2, 9.2 and 16.2, and the dumps 6.7 s after each, at 8.9, 15.9 and 22.9.
  // Every dump thus sees a finished spin and comes 0.3 s before the next press.
  for (int spin = 1; spin <= 3; ++spin, t += kSpinAndSlide)
    script += At(t) + " tap " + kPress + "\n" + At(t + kSpinAndSlide - 0.3) + " DUMP spin" + std::to_string(spin) + "\n";
  // The loop leaves t at 23.2, when one sector remains. This fourth press must be refused; the
  // dump a second later would already show the sound of a spin, had one begun.
  script += At(t) + " tap " + kPress + "\n" + At(t + 1) + " DUMP refused\n" + At(t + 1.2) +
            " tap RouletteDialog/_settingsButton\n" + At(t + 1.6) + " tap RouletteSettings/**/_bringBackButton\n" +
            At(t + 2) + " DUMP back\n" + At(t + 2.2) + " quit\n";
  const auto run = phone.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // The switched-off row never takes part; each spin takes one winner away.
  std::set<std::string> before = Sectors(phone.Dump("spin0"));
  // An assertion, since the loop below measures every later wheel against this set.
  ASSERT_EQ(before, (std::set<std::string>{"R0", "R1", "R3", "R4"}));
  EXPECT_EQ(Title(phone.Dump("spin0")), "Lunch");
  for (int spin = 1; spin <= 3; ++spin) {
    const std::set<std::string> after = Sectors(phone.Dump("spin" + std::to_string(spin)));
    // The sizes go 4, 3, 2, 1 over the three spins.
    ASSERT_EQ(after.size(), before.size() - 1) << "spin " << spin;
    // The size alone would also fit a wheel that dropped two rows and took an old winner back; the
    // subset check rules that out. std::includes needs sorted ranges, which std::set provides.
    EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end())) << "spin " << spin;
    before = after;
  }
  const auto refused = phone.Dump("refused");
  EXPECT_EQ(Sectors(refused), before) << "one sector left: no spin";
  // Three sounds for four presses: the last press started nothing.
  EXPECT_EQ(Spins(refused), 3u);
  EXPECT_EQ(Title(refused), "One option left: bring the others back to spin again");

  const auto back = phone.Dump("back");
  EXPECT_EQ(Sectors(back), (std::set<std::string>{"R0", "R1", "R3", "R4"}));
  EXPECT_EQ(Title(back), "Lunch");
  EXPECT_EQ(phone.scratch.Read("data/roulettes.txt"), wheelFile) << "sitting out is never saved";
}

// Sitting out lasts for the run only; the switch itself is a setting that stays.
TEST(RouletteElimination, ARestartBringsEveryRowBackAndKeepsTheSwitch) {
  Phone phone;
  // The press at 2 and the dump at 9 leave the same 7 s as kSpinAndSlide, so one winner is gone
  // from the four sectors by then.
  const auto first = phone.Run("0.5 tap _rouletteButton\n1 tap RouletteDialog/_settingsButton\n"
                               "1.5 tap RouletteSettings/**/_removeWinnerToggle\n1.7 tap RouletteSettings/**/_closeButton\n"
                               "2 tap " + std::string(kPress) + "\n9 DUMP eliminated\n9.5 quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(Sectors(phone.Dump("eliminated")).size(), 3u);

  // A new process on the same data. The script leaves the settings alone, so the switch can be on
  // only if the first run stored it.
  const auto second = phone.Run("0.5 tap _rouletteButton\n1 DUMP restarted\n1.2 tap " + std::string(kPress) +
                                "\n8 DUMP again\n8.5 quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.output;
  // Dumped before the press: all four active rows are back, the earlier winner among them.
  EXPECT_EQ(Sectors(phone.Dump("restarted")).size(), 4u);
  EXPECT_EQ(Sectors(phone.Dump("again")).size(), 3u) << "the switch is still on";
}

}  // namespace
