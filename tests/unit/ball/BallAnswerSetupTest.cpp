/*
 * Checks the list of answers behind the ball: the random draw over its switched-on rows, edits by
 * row index, and the round trip through answers.txt. The in-memory tests call BallAnswerSetup
 * directly, while the storage tests go through BallUtils and judge the result either as decoded
 * file bytes or as a freshly loaded set. Opening a set also depends on a visits flag in the
 * preferences: the first opening stores the defaults, later ones read the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/ball/BallAnswerSetup.hpp"
#include "app/ball/BallUtils.hpp"
#include "app/core/SetupFileEnvelope.hpp"
#include "app/scene/DefaultAnswers.hpp"
#include "engine/device/Random.hpp"
#include "engine/storage/Files.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::AnswerElementContent;
using app::BallAnswerSetup;
using app::BallUtils;

std::vector<std::string> Texts(const BallAnswerSetup& setup) {
  std::vector<std::string> texts;
  for (const auto& answer : setup.GetAnswersContent()) texts.push_back(answer.Text);
  return texts;
}

BallAnswerSetup Abc() {
  return BallAnswerSetup({AnswerElementContent("A"), AnswerElementContent("B"), AnswerElementContent("C")});
}

class BallAnswerSetupTest : public test::AppFixture {
 protected:
  std::string FileBytes() { return engine::Files::ReadAll(dataDir / "answers.txt").value_or(""); }
};

TEST_F(BallAnswerSetupTest, TheDrawIsUniformOverTheSwitchedOnAnswersOnly) {
  BallAnswerSetup setup({AnswerElementContent("off1", false), AnswerElementContent("A"),
                         AnswerElementContent("off2", false), AnswerElementContent("B")});
  std::map<std::string, int> counts;
  for (int i = 0; i < 2000; ++i) ++counts[setup.LoadAnswer()];
  // The size is checked before the lookups below, because operator[] on a map inserts a missing
  // key and would change the count.
  EXPECT_EQ(counts.size(), 2u);
  // 2000 fair draws over two rows have a standard deviation of about 22, so 120 is more than five
  // deviations away and chance alone practically never fails this.
  EXPECT_NEAR(counts["A"], 1000, 120);
  EXPECT_NEAR(counts["B"], 1000, 120);

  // Switched-off rows count in the index too, so row 3 is B, and A at row 1 is the only one left
  // to draw.
  setup.SetActiveRow(3, false);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(setup.LoadAnswer(), "A") << "one switched-on answer always comes";
}

TEST_F(BallAnswerSetupTest, ADrawWithNothingSwitchedOnGivesTheHintInsteadOfFailing) {
  BallAnswerSetup setup({AnswerElementContent("A", false)});
  EXPECT_EQ(setup.LoadAnswer(), BallAnswerSetup::kNoActiveAnswer);
  EXPECT_EQ(BallAnswerSetup().LoadAnswer(), BallAnswerSetup::kNoActiveAnswer);
}

TEST_F(BallAnswerSetupTest, EditsKeepPlacesAndDefaultsAreCopied) {
  BallAnswerSetup setup = Abc();
  setup.SetActiveRow(1, false);
  setup.SetActiveRow(1, true);
  EXPECT_EQ(Texts(setup), (std::vector<std::string>{"A", "B", "C"}));
  setup.DeleteRow(0);
  EXPECT_EQ(Texts(setup), (std::vector<std::string>{"B", "C"}));
  setup.AddNewAnswer("D");
  // Deleting A moved B and C up to rows 0 and 1, so D is row 2; an added answer starts switched
  // on.
  EXPECT_TRUE(setup.GetAnswerActive(2));

  const BallAnswerSetup defaults = Abc();
  setup.SetDefault(defaults.GetAnswersContent());
  setup.SetActiveRow(0, false);
  EXPECT_TRUE(defaults.GetAnswerActive(0)) << "the defaults are not shared with the live set";
  EXPECT_EQ(Texts(setup), Texts(defaults));
}

TEST_F(BallAnswerSetupTest, AnIndexOutsideTheListIsLoggedAndChangesNothing) {
  BallAnswerSetup setup = Abc();
  // Three rows make 3 the first index past the end; together with -1 it covers both edges of the
  // valid range 0 to 2.
  setup.DeleteRow(3);
  setup.DeleteRow(-1);
  setup.SetActiveRow(7, false);
  EXPECT_EQ(setup.GetAnswerText(5), "");
  EXPECT_FALSE(setup.GetAnswerActive(5));
  EXPECT_EQ(Texts(setup), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(BallAnswerSetupTest, TheFileHoldsExactlyTheCompactJsonInTheEnvelope) {
  BallAnswerSetup setup({AnswerElementContent("answer_yes"), AnswerElementContent("answer_no", false)});
  BallUtils::SaveChanges(setup);
  EXPECT_EQ(app::SetupFileEnvelope::Decode(FileBytes()),
            R"({"_answers":[{"Text":"answer_yes","Active":true},{"Text":"answer_no","Active":false}]})");
}

TEST_F(BallAnswerSetupTest, HardTextsSurviveSaveAndLoad) {
  // In the raw string, \n is a backslash and a letter rather than a line break, so the escaping
  // has to keep the two characters apart.
  BallAnswerSetup saved({AnswerElementContent(R"(Say "yes" \ or \n no)"), AnswerElementContent("Скорее да", false),
                         AnswerElementContent("Ναι 🎱")});
  BallUtils::SaveChanges(saved);
  BallAnswerSetup loaded;
  BallUtils::LoadSetup(loaded);
  EXPECT_EQ(loaded.GetAnswersContent(), saved.GetAnswersContent());
}

TEST_F(BallAnswerSetupTest, AFileWithMoreMembersLoadsTheAnswersAndIgnoresTheRest) {
  // The temporary stream closes at the end of this statement, so the file is complete before
  // LoadSetup reads it.
  std::ofstream(dataDir / "answers.txt", std::ios::binary)
      << app::SetupFileEnvelope::Encode(R"({"version":3,"_answers":[{"Text":"X","Active":false,"Color":1}]})");
  // Starting from three rows shows that loading replaces the held answers instead of adding to
  // them.
  BallAnswerSetup loaded = Abc();
  BallUtils::LoadSetup(loaded);
  EXPECT_EQ(loaded.GetAnswersContent(), (std::vector<AnswerElementContent>{AnswerElementContent("X", false)}));
}

TEST_F(BallAnswerSetupTest, TheFirstOpeningStoresTheDefaultsAndLaterOnesReadTheFile) {
  LoadMain();
  const BallAnswerSetup defaults = app::DefaultAnswers();
  BallAnswerSetup live({AnswerElementContent("shipped")});
  EXPECT_EQ(BallUtils::GetBallVisits(), 0);
  BallUtils::OpenAnswerSet(live, defaults);
  EXPECT_EQ(BallUtils::GetBallVisits(), 1);
  EXPECT_EQ(live.GetAnswersContent(), defaults.GetAnswersContent());
  EXPECT_EQ(engine.preferences().GetInt(BallUtils::kVisitsKey), 1);

  BallAnswerSetup edited = live;
  // One row fewer makes the file differ from the defaults, so the next opening can match only by
  // reading it.
  edited.DeleteRow(0);
  BallUtils::SaveChanges(edited);
  BallAnswerSetup next({AnswerElementContent("shipped")});
  BallUtils::OpenAnswerSet(next, defaults);
  EXPECT_EQ(next.GetAnswersContent(), edited.GetAnswersContent());
  EXPECT_EQ(BallUtils::GetBallVisits(), 1) << "the flag does not count up";

  // The visits flag stays at 1, so this opening looks for the file and does not fall back to the
  // defaults.
  std::filesystem::remove(dataDir / "answers.txt");
  BallAnswerSetup kept({AnswerElementContent("in memory")});
  BallUtils::OpenAnswerSet(kept, defaults);
  EXPECT_EQ(Texts(kept), (std::vector<std::string>{"in memory"})) << "no file: the set keeps what it holds";
}

TEST(DefaultAnswers, AreTheNineteenBuiltInKeysAllSwitchedOn) {
  const BallAnswerSetup defaults = app::DefaultAnswers();
  ASSERT_EQ(defaults.GetAnswersContent().size(), 19u);
  for (const auto& answer : defaults.GetAnswersContent()) {
    EXPECT_TRUE(BallAnswerSetup::IsBuiltInAnswerKey(answer.Text)) << answer.Text;
    EXPECT_TRUE(answer.Active);
  }
  EXPECT_FALSE(BallAnswerSetup::IsBuiltInAnswerKey("Answer_yes")) << "keys compare case-sensitively";
}

}  // namespace
