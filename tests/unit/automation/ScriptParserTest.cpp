/*
 * Checks the parser that turns a text script into timed commands, one per line: a time, a verb and
 * its arguments. A parse gives either the full list of commands or one error with its line number,
 * and the error also goes to the log. The tests cover the accepted forms first, then the typed
 * accessors, the error messages and reading from files. The log is shared by the whole process, so
 * the fixture resets it around the tests.
 */
#include "engine/automation/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/base/Log.hpp"

namespace engine {
namespace {

class ScriptParserTest : public ::testing::Test {
 protected:
  // Bad scripts are logged as warnings, so raising the echo level to Error keeps the expected ones
  // off the console. Clearing the entries lets a test take the last entry as its own.
  void SetUp() override {
    Log::SetEchoLevel(LogLevel::Error);
    Log::Clear();
  }
  // The echo level outlives the fixture, so it is put back for the tests that run after these.
  void TearDown() override { Log::SetEchoLevel(LogLevel::Info); }
};

TEST_F(ScriptParserTest, ReadsEveryCommand) {
  struct Case {
    const char* line;
    const char* verb;
    std::vector<std::string> args;
  };
  // The text of "type" is the rest of the line after one separator, kept as it is: of the two
  // blanks after "Field" the first is dropped and the second belongs to the text, as do the "#"
  // and the blank at the end. A missing text reads as an empty second argument. Other commands
  // split their arguments at blanks.
  const Case cases[] = {
      {"0 tap _startButton", "tap", {"_startButton"}},
      {"0 tap-at 0 1", "tap-at", {"0", "1"}},
      {"0 touch-down 0 0.25 .5", "touch-down", {"0", "0.25", ".5"}},
      {"0 touch-move 12 1.0 0", "touch-move", {"12", "1.0", "0"}},
      {"0 touch-up 12", "touch-up", {"12"}},
      {"0 type AnswerTextField[3] Yes", "type", {"AnswerTextField[3]", "Yes"}},
      {"0 type Field  two  spaces # not a comment ", "type", {"Field", " two  spaces # not a comment "}},
      {"0 type Field", "type", {"Field", ""}},
      {"0 type Field ", "type", {"Field", ""}},
      {"0 clear /Canvas/*/Field", "clear", {"/Canvas/*/Field"}},
      {"0 end-edit RouletteDialog/**/Field", "end-edit", {"RouletteDialog/**/Field"}},
      {"0 drag _speedSlider -12.5e-1", "drag", {"_speedSlider", "-12.5e-1"}},
      {"0 accel 0 -1 2.5", "accel", {"0", "-1", "2.5"}},
      {"0 mic-level 0", "mic-level", {"0"}},
      {"0 key back down", "key", {"back", "down"}},
      {"0 key page_up up", "key", {"page_up", "up"}},
      {"0 screenshot shots/menu.png", "screenshot", {"shots/menu.png"}},
      {"0 dump state.json", "dump", {"state.json"}},
      {"0 quit", "quit", {}},
      {"  0\t tap\t x \t", "tap", {"x"}},  // blanks around tokens are separators
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto result = ScriptParser::Parse(c.line);
    ASSERT_TRUE(result.ok()) << result.error->message;
    // Stops here on a wrong count, since the lines below read the first command.
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0].verb, c.verb);
    EXPECT_EQ(result.commands[0].args, c.args);
  }
}

TEST_F(ScriptParserTest, KeepsTimesLinesAndFileOrder) {
  const auto result = ScriptParser::Parse(
      "\xEF\xBB\xBF# a comment\r\n"
      "\r\n"
      "0.5 tap A\r\n"
      "   # an indented comment\n"
      "2 tap B\n"
      "2 tap C\n"
      "\t\n"
      "2.25 quit");
  ASSERT_TRUE(result.ok()) << result.error->message;
  struct Expected {
    int line;
    double time;
    std::string_view what;
  };
  const Expected expected[] = {{3, 0.5, "A"}, {5, 2, "B"}, {6, 2, "C"}, {8, 2.25, ""}};
  ASSERT_EQ(result.commands.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result.commands[i].line, expected[i].line);
    // Exact comparison works because 0.5, 2 and 2.25 have exact binary forms.
    EXPECT_EQ(result.commands[i].time, expected[i].time);
    // The quit has no argument, so its first text reads as empty.
    EXPECT_EQ(result.commands[i].Text(0), expected[i].what);  // no '\r' left on the last token
  }
}

TEST_F(ScriptParserTest, AnEmptyScriptHasNoCommands) {
  // Having nothing to do is not an error, so a caller must not take an empty command list for a
  // failure.
  for (const char* text : {"", "\n\n", "# only\n  # comments\n"}) {
    const auto result = ScriptParser::Parse(text);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.commands.empty());
  }
}

TEST_F(ScriptParserTest, TypedAccessorsReadTheArguments) {
  const auto result = ScriptParser::Parse("1 touch-down 7 0.25 1\n2 drag RouletteDialog/**/_slider -1.5e1");
  ASSERT_TRUE(result.ok()) << result.error->message;
  const auto& touch = result.commands[0];
  EXPECT_EQ(touch.Integer(0), 7);
  EXPECT_EQ(touch.Number(1), 0.25);
  EXPECT_EQ(touch.Number(2), 1.0);
  const auto& drag = result.commands[1];
  // An exponent is fine in a drag value: -1.5e1 is -15. In a command's time it is refused, as the
  // error cases show.
  EXPECT_EQ(drag.Number(1), -15.0);
  const auto path = drag.Path(0);
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->Matches({"Canvas", "RouletteDialog", "Panel", "_slider"}));

  // Asking for what is not there gives the documented misses, never a crash.
  EXPECT_TRUE(std::isnan(touch.Number(9)));
  // Here the argument exists but is a path, and text that is no number gives the same NaN as a
  // missing argument.
  EXPECT_TRUE(std::isnan(drag.Number(0)));
  EXPECT_EQ(touch.Integer(9), -1);
  // The argument "0.25" is not cut down to 0 but counts as no integer. The value -1 cannot be
  // mistaken for a touch ID, because the parser refuses negative ones.
  EXPECT_EQ(touch.Integer(1), -1);
  EXPECT_EQ(touch.Text(9), "");
  EXPECT_FALSE(touch.Path(9));
}

TEST_F(ScriptParserTest, ReportsTheFirstBadLine) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"0 tap A\n1 tap B\n# note\n2 tap-at abc 0.5\n3 tap-at also bad",
       4, "line 4: 'tap-at' expects 2 numbers X Y in 0..1, got 'abc'"},
      {"tap A", 1, "expected a time in seconds (a number >= 0) first, got 'tap'"},
      {"-1 quit", 1, "got '-1'"},
      {"1e2 quit", 1, "got '1e2'"},
      {". quit", 1, "got '.'"},
      {"1.2.3 quit", 1, "got '1.2.3'"},
      {"2 quit\n1.5 quit", 2, "line 2: time '1.5' is earlier than the time of line 1"},
      {"3", 1, "expected a command after the time '3'"},
      {"3   ", 1, "expected a command after the time '3'"},
      {"1 jump A", 1, "unknown command 'jump'"},
      {"1 TAP A", 1, "unknown command 'TAP'"},
      {"1 tap", 1, "'tap' expects a PATH, but the line ends after 'tap'"},
      {"1 tap A B", 1, "got an extra 'B'"},
      {"1 tap a//b", 1, "'tap' path 'a//b' has an empty segment"},
      {"1 clear /", 1, "empty segment"},
      {"1 end-edit Panel/", 1, "empty segment"},
      {"1 type //x hello", 1, "empty segment"},
      {"1 tap-at 0.5", 1, "but the line ends after '0.5'"},
      {"1 tap-at 1.01 0", 1, "got '1.01'"},
      {"1 tap-at 0 -0.1", 1, "got '-0.1'"},
      {"1 tap-at inf 0", 1, "got 'inf'"},
      {"1 tap-at nan 0", 1, "got 'nan'"},
      {"1 tap-at 0x1 0", 1, "got '0x1'"},
      {"1 touch-down -1 0 0", 1, "got '-1'"},
      {"1 touch-down 1.5 0 0", 1, "got '1.5'"},
      {"1 touch-move 99999999999 0 0", 1, "got '99999999999'"},
      {"1 touch-up", 1, "'touch-up' expects a touch ID"},
      {"1 drag _slider fast", 1, "got 'fast'"},
      {"1 drag _slider 1e999", 1, "got '1e999'"},
      {"1 accel 0 1", 1, "'accel' expects 3 numbers X Y Z in g, but the line ends after '1'"},
      {"1 accel 0 1 +2", 1, "got '+2'"},
      {"1 mic-level -0.5", 1, "'mic-level' expects a number A >= 0, got '-0.5'"},
      {"1 key back", 1, "but the line ends after 'back'"},
      {"1 key back sideways", 1, "got 'sideways'"},
      {"1 key b@ck down", 1, "got 'b@ck'"},
      {"1 screenshot shot.jpg", 1, "'screenshot' expects a FILE ending in .png, got 'shot.jpg'"},
      {"1 screenshot .png", 1, "got '.png'"},
      {"1 dump state.txt", 1, "got 'state.txt'"},
      {"1 quit now", 1, "got an extra 'now'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto result = ScriptParser::Parse(c.script);
    ASSERT_FALSE(result.ok());
    // The good lines before the bad one are dropped too, so a caller cannot run the first half of
    // a broken script.
    EXPECT_TRUE(result.commands.empty()) << "a script is taken whole or not at all";
    EXPECT_EQ(result.error->line, c.line);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with its line number.
    EXPECT_EQ(result.error->message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << result.error->message;
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << result.error->message;
  }
}

TEST_F(ScriptParserTest, LogsTheErrorAndCutsRunawayTokens) {
  // The message quotes the bad token, so 500 characters in full would break the limit of 200
  // below.
  const std::string junk(500, 'x');
  const auto result = ScriptParser::Parse("1 tap-at " + junk + " 0");
  ASSERT_FALSE(result.ok());
  EXPECT_LT(result.error->message.size(), 200u) << "a runaway token is cut short in the message";
  ASSERT_FALSE(Log::Entries().empty());
  EXPECT_EQ(Log::Entries().back().level, LogLevel::Warning);
  // The log entry only has to contain the message, which leaves room for more around it, such as a
  // file name.
  EXPECT_NE(Log::Entries().back().text.find(result.error->message), std::string::npos);
}

TEST_F(ScriptParserTest, ParsesTheFixtureScripts) {
  for (const char* name : {"ball_shake.txt", "answers_edit.txt", "roulette_spin.txt", "fingers.txt"}) {
    SCOPED_TRACE(name);
    const auto result = ScriptParser::ParseFile(std::filesystem::path(ORBALIS_FIXTURES_DIR) / "scripts" / name);
    ASSERT_TRUE(result.ok()) << result.error->message;
    ASSERT_FALSE(result.commands.empty());
    // The fixture scripts are expected to end by quitting, so that a run driven by one comes to an
    // end.
    EXPECT_EQ(result.commands.back().verb, "quit");
  }
}

TEST_F(ScriptParserTest, UnreadableFilesAreErrorsOfTheWholeScript) {
  const auto dir = std::filesystem::temp_directory_path() / "orbalis-script-parser-test";
  std::filesystem::create_directories(dir);
  // One path does not exist; the other exists but is a folder, so opening it is not enough to tell
  // that it can be read.
  for (const auto& path : {dir / "missing.txt", dir}) {
    SCOPED_TRACE(path.string());
    const auto result = ScriptParser::ParseFile(path);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->line, 0);
    EXPECT_NE(result.error->message.find("cannot read script"), std::string::npos) << result.error->message;
  }

  const auto bad = dir / "bad.txt";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the parser opens the file.
  std::ofstream(bad) << "1 quit\n0 quit\n";
  const auto result = ScriptParser::ParseFile(bad);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->line, 2);
  ASSERT_FALSE(Log::Entries().empty());
  EXPECT_NE(Log::Entries().back().text.find("bad.txt"), std::string::npos) << "the log names the file";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
