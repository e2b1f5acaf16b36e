// The roulette settings driven through the black-box interface, as a user
// would: the editor, the list of wheels, and the wheel they rebuild.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioScript.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// The length is compared first: the sizes are unsigned, so for a text shorter than the ending the
// subtraction would wrap round to a huge number.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using test::TextOf;

// The texts of the active objects under `under` whose path ends with `pathEnd`, in tree order.
Strings TextsOf(const Json& dump, const std::string& under, const std::string& pathEnd) {
  // Keeps duplicates and the order of the dump, because the tests compare rows by position.
  Strings texts;
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    // Checking for "text" first keeps objects without one out; a missing "active" flag counts as
    // inactive.
    if (Contains(path, under) && EndsWith(path, pathEnd) && object.contains("text") && object.value("active", false))
      texts.push_back(object["text"]);
  }
  return texts;
}

// Matches any part of a path, so a panel's name also finds its children: false means that nothing
// of the panel is active.
bool Shows(const Json& dump, const std::string& pathPart) {
  for (const auto& object : dump["objects"])
    if (Contains(object["path"], pathPart) && object.value("active", false)) return true;
  return false;
}

// The wheel's sector labels, on the roulette tool (not the editor's preview).
Strings WheelLabels(const Json& dump) { return TextsOf(dump, "RouletteDialog/", "/_text"); }
// The names in the list of wheels, top to bottom. Hidden rows are left out, so the result is also
// empty while the list is closed.
Strings ListNames(const Json& dump) { return TextsOf(dump, "/RouletteTemplate[", "/_name"); }

// One start of the app on an empty data folder, which makes it a first visit with the six built-in
// wheels.
struct SettingsRun {
  test::ScratchFolder scratch;
  // Ends in a slash, so a script can append a file name directly. It uses scratch.path and must
  // stay declared after scratch.
  std::string dir = scratch.path.string() + "/";
  test::BinaryRun result;

  // Opens the roulette tool and its settings, then runs `script`.
  void Of(const std::string& script, const std::string& language = "English", const std::string& size = "1080x1920") {
    // The two taps take until 0.6, so the scripts of the tests begin at 0.8, with the settings
    // open.
    scratch.Write("run.txt",
                  "0.3 tap _rouletteButton\n"
                  "0.6 tap RouletteDialog/**/_settingsButton\n" +
                      script);
    result = test::BinaryRun::Of("--headless --seed 1 --device-language " + language + " --screenshot-size " + size +
                                 " --data-dir '" + (scratch.path / "data").string() + "' --script '" +
                                 (scratch.path / "run.txt").string() + "'");
  }
  // Unlike the scripts' dump names in the other roulette tests, `name` here includes the ".json".
  Json Dump(const std::string& name) const { return Json::parse(scratch.Read(name)); }
};

TEST(RouletteSettingsScenario, ANewWheelIsNamedGivenRowsFinishedAndShownOnTheWheel) {
  SettingsRun run;
  // The name is typed and then committed by end-edit; an answer becomes a row with a tap on
  // _addButton. Indices start at 0, so the tap on SettingsTextField[1] switches off "Forest".
  run.Of("0.8 tap _createNewRoulette\n"
         "0.9 type _nameField Picnic spot\n"
         "1.0 end-edit _nameField\n"
         "1.1 type _addAnswer Lake\n"
         "1.2 tap _addButton\n"
         "1.3 type _addAnswer Forest\n"
         "1.4 tap _addButton\n"
         "1.5 type _addAnswer Beach\n"
         "1.6 tap _addButton\n"
         "1.7 tap SettingsTextField[1]/_choosePart\n"
         "1.8 dump " + run.dir + "editing.json\n"
         "1.9 tap _createButton\n"
         "2.3 dump " + run.dir + "wheel.json\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;

  const Json editing = run.Dump("editing.json");
  // A row that is switched off stays in the editor; it is missing only from the preview and the
  // finished wheel.
  EXPECT_THAT(TextsOf(editing, "/_elementsParent/", "/_text"), ElementsAre("Lake", "Forest", "Beach"));
  EXPECT_THAT(TextsOf(editing, "/Preview/_wheel/", "/_text"), ElementsAre("Lake", "Beach")) << "the preview, Forest off";

  const Json wheel = run.Dump("wheel.json");
  EXPECT_FALSE(Shows(wheel, "RouletteSettings"));
  EXPECT_EQ(TextOf(wheel, "/_titleText"), "Picnic spot");
  EXPECT_THAT(WheelLabels(wheel), ElementsAre("Lake", "Beach"));
  // The built-in wheels take 0 to 5, so a wheel added at the end is number 6.
  EXPECT_EQ(wheel["prefs"]["RouletteUtils.LAST_ROULETTE"], 6) << "after the six built-in wheels";
  // Looks for the name in the file itself, so the wheel has been saved and not just shown.
  EXPECT_THAT(run.scratch.Read("data/roulettes.txt"), HasSubstr(R"("_rouletteName":"Picnic spot")"));
}

TEST(RouletteSettingsScenario, EveryWheelDeletedThenRevertedAfterItsQuestion) {
  SettingsRun run;
  std::string script = "0.8 tap _templatesButton\n";
  // Six deletions from 0.9 to 1.4. The index stays 0 because the list moves up after each one and
  // the next wheel becomes the first.
  for (int i = 0; i < 6; ++i) script += std::to_string(0.9 + 0.1 * i) + " tap RouletteTemplate[0]/_deleteBtn\n";
  // Closes the settings on the empty list, leaves the tool and comes back, so the empty state is
  // tried in the wheel and the editor before the default wheels are restored. The question is
  // dumped before it is answered.
  script +=
      "1.6 dump " + run.dir + "empty.json\n"
      "1.7 tap RouletteSettings/**/_closeButton\n"
      "1.9 dump " + run.dir + "emptywheel.json\n"
      "2.0 tap _ballButton\n"
      "2.3 tap _rouletteButton\n"
      "2.6 tap RouletteDialog/**/_settingsButton\n"
      "2.8 dump " + run.dir + "back.json\n"
      "2.9 tap _templatesButton\n"
      "3.0 tap _revertAll\n"
      "3.3 dump " + run.dir + "question.json\n"
      "3.4 tap ThreeButtonDialog/**/_positiveButton\n"
      "3.6 dump " + run.dir + "reverted.json\n"
      "3.7 tap RouletteSettings/**/_closeButton\n"
      "4.0 dump " + run.dir + "wheel.json\n";
  run.Of(script);
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;

  const Json empty = run.Dump("empty.json");
  EXPECT_THAT(ListNames(empty), ::testing::IsEmpty());
  EXPECT_EQ(TextOf(empty, "/_emptyText"), "No wheels yet");

  const Json emptyWheel = run.Dump("emptywheel.json");
  EXPECT_FALSE(Shows(emptyWheel, "RouletteSettings"));
  // With no wheel left the tool must still open, just without sectors.
  EXPECT_THAT(WheelLabels(emptyWheel), ::testing::IsEmpty());

  const Json back = run.Dump("back.json");
  EXPECT_EQ(TextOf(back, "/_nameField/Text"), "") << "an editor with nothing to edit";
  EXPECT_FALSE(Shows(back, "SettingsTextField["));

  const Json question = run.Dump("question.json");
  EXPECT_EQ(TextOf(question, "ThreeButtonDialog/Panel/_txtTitle"), "Restore default wheels?");
  EXPECT_THAT(ListNames(question), ::testing::IsEmpty()) << "nothing happens before the answer";

  const Json reverted = run.Dump("reverted.json");
  // All six are back in their first order, by their English names.
  EXPECT_THAT(ListNames(reverted), ElementsAre("Yes or no", "Truth or dare", "What to eat", "Weekend plan", "Dice",
                                               "Who goes first"));
  EXPECT_FALSE(Shows(reverted, "ThreeButtonDialog"));

  const Json wheel = run.Dump("wheel.json");
  EXPECT_EQ(TextOf(wheel, "/_titleText"), "Yes or no");
  EXPECT_EQ(WheelLabels(wheel).size(), 2u);
  // The restored list makes the first wheel current, which the title and the two sectors confirm.
  EXPECT_EQ(wheel["prefs"]["RouletteUtils.LAST_ROULETTE"], 0);
}

TEST(RouletteSettingsScenario, ChoosingAnotherWheelFromTheListRebuildsTheWheel) {
  SettingsRun run;
  // The first dump records the wheel before the choice, so the later title is known to be a
  // change.
  run.Of("0.8 dump " + run.dir + "before.json\n"
         "0.9 tap _templatesButton\n"
         "1.0 tap RouletteTemplate[2]/_choosePart\n"
         "1.3 dump " + run.dir + "after.json\n");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_EQ(TextOf(run.Dump("before.json"), "/_titleText"), "Yes or no");
  const Json after = run.Dump("after.json");
  EXPECT_FALSE(Shows(after, "RouletteSettings"));
  EXPECT_EQ(TextOf(after, "/_titleText"), "What to eat");
  // The labels are compared in order, so the sectors follow the order of the wheel's rows.
  EXPECT_THAT(WheelLabels(after), ElementsAre("Pizza", "Sushi", "Burgers", "Pasta", "Salad", "Soup"));
  EXPECT_EQ(after["prefs"]["RouletteUtils.LAST_ROULETTE"], 2);
}

TEST(RouletteSettingsScenario, InRussianTheUsersTitleStaysVerbatimAndABuiltInOneIsTranslated) {
  SettingsRun run;
  // The new wheel is left by opening the list, without a tap on _createButton, and must be in the
  // list all the same. It is then chosen as number 6, and after it the built-in wheel 0, so both
  // kinds of name reach the title.
  run.Of("0.8 dump " + run.dir + "editor.json\n"
         "0.9 tap _createNewRoulette\n"
         "1.0 type _nameField Pizza night\n"
         "1.1 end-edit _nameField\n"
         "1.2 type _addAnswer Margherita\n"
         "1.3 tap _addButton\n"
         "1.4 type _addAnswer Четыре сыра\n"
         "1.5 tap _addButton\n"
         "1.6 tap _templatesButton\n"
         "1.8 dump " + run.dir + "list.json\n"
         "1.9 tap RouletteTemplate[6]/_choosePart\n"
         "2.2 dump " + run.dir + "mine.json\n"
         "2.3 tap RouletteDialog/**/_settingsButton\n"
         "2.5 tap _templatesButton\n"
         "2.6 tap RouletteTemplate[0]/_choosePart\n"
         "2.9 dump " + run.dir + "builtin.json\n",
         "Russian");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;

  const Json editor = run.Dump("editor.json");
  EXPECT_EQ(TextOf(editor, "/_nameField/Text"), "Да или нет") << "the built-in name, translated";
  EXPECT_EQ(TextOf(editor, "/_createButton/Label"), "Сохранить");

  const Json list = run.Dump("list.json");
  // Translated and typed names stand in one list: the English "Pizza night" must come through
  // untouched on a Russian device.
  EXPECT_THAT(ListNames(list), ElementsAre("Да или нет", "Правда или действие", "Что поесть", "Планы на выходные",
                                           "Кубик", "Кто первый", "Pizza night"));

  const Json mine = run.Dump("mine.json");
  EXPECT_EQ(TextOf(mine, "/_titleText"), "Pizza night");
  // Typed rows keep their own language as well, Latin and Cyrillic side by side.
  EXPECT_THAT(WheelLabels(mine), ElementsAre("Margherita", "Четыре сыра"));

  const Json builtin = run.Dump("builtin.json");
  EXPECT_EQ(TextOf(builtin, "/_titleText"), "Да или нет");
  EXPECT_THAT(WheelLabels(builtin), ElementsAre("Да", "Нет"));
}

}  // namespace

// Every control of both panels is on screen and takes a tap at its centre (a
// covered or clipped one stops the run), on a phone and on a tablet.
class RouletteSettingsLayoutScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(RouletteSettingsLayoutScenario, EveryControlOfBothPanelsIsReachable) {
  SettingsRun run;
  // Works through the editor, the list and the question in turn. Deleting wheel 5 leaves the lower
  // indices as they were, so the edit on RouletteTemplate[1] opens "Truth or dare". The question
  // is answered with no, and _backButton returns from the list to the editor.
  run.Of("0.8 tap _nameField\n"
         "0.85 tap SettingsTextField[0]/_choosePart\n"
         "0.9 tap SettingsTextField[1]/_deleteButton\n"
         "0.95 tap _addAnswer\n"
         "1.0 type _addAnswer Maybe\n"
         "1.05 tap _addButton\n"
         "1.1 tap _createNewRoulette\n"
         "1.15 tap _templatesButton\n"
         "1.2 tap RouletteTemplate[5]/_deleteBtn\n"
         "1.25 tap RouletteTemplate[1]/_editBtn\n"
         "1.3 tap _templatesButton\n"
         "1.4 tap _revertAll\n"
         "1.5 tap ThreeButtonDialog/**/_negativeButton\n"
         "1.6 tap _backButton\n"
         "1.7 dump " + run.dir + "out.json\n"
         "1.8 tap _createButton\n"
         "2.1 dump " + run.dir + "closed.json\n",
         "English", GetParam());
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const Json out = run.Dump("out.json");
  // Empty because the list is closed again, not because the wheels are gone.
  EXPECT_THAT(ListNames(out), ::testing::IsEmpty());
  EXPECT_EQ(TextOf(out, "/_nameField/Text"), "Truth or dare") << "back in the editor on the wheel edited last";
  for (const auto& object : out["objects"]) {
    if (object["path"] != "/Canvas") continue;
    // The last two numbers of the rect are width and height, joined in the form of the test's
    // parameter, such as "1080x1920".
    const std::string size =
        std::to_string(object["rect"][2].get<int>()) + "x" + std::to_string(object["rect"][3].get<int>());
    EXPECT_EQ(size, GetParam()) << "the taps went to a screen of this size";
  }
  const Json closed = run.Dump("closed.json");
  EXPECT_FALSE(Shows(closed, "RouletteSettings"));
  // Finishing the editor makes the wheel edited last the current one, though the run began on "Yes
  // or no".
  EXPECT_EQ(TextOf(closed, "/_titleText"), "Truth or dare");
}

// Each value is passed to the app as its screen size and compared with the canvas afterwards, so a
// new size needs nothing more than another entry in this form.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, RouletteSettingsLayoutScenario, ::testing::Values("1080x1920", "1536x2048"));
