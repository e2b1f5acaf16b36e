/*
 * Runs the built program with different flags and scripts and judges it from outside, by exit
 * code, printed text and the files it leaves. The first tests cover the flags: help and version
 * end with 0, refused flags end with 2 and a reason. The later ones pin down the script and dump
 * format that the other scenario tests build on: timed lines, quitting, errors that name their
 * line, and the parts of a dump. Runs that need files get a scratch folder, so no state passes
 * from one test to another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/BinaryRun.hpp"

using ::testing::HasSubstr;

namespace {

TEST(CommandLineTest, HelpAndVersionAnswerAndExit) {
  const auto help = test::BinaryRun::Of("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, HasSubstr("--headless"));
  EXPECT_THAT(help.output, HasSubstr("--platform"));
  const auto version = test::BinaryRun::Of("--version");
  EXPECT_EQ(version.exitCode, 0);
  // ORBALIS_VERSION is a string literal macro that the compiler joins to the text before it, so
  // this test and the program have to be built with the same version.
  EXPECT_THAT(version.output, HasSubstr("orbalis " ORBALIS_VERSION));
}

TEST(CommandLineTest, BadFlagsAreRefusedWithTheReason) {
  struct Case {
    const char* args;
    const char* reason;
  };
  for (const Case& c : {Case{"--bogus", "unknown option '--bogus'"}, Case{"--headless --seed x", "--seed needs"},
                        Case{"--headless --platform toaster", "--platform needs"},
                        Case{"--platform android", "only for --headless"},
                        Case{"--headless --scene nowhere", "no scene named 'nowhere'"},
                        Case{"--headless --screenshot-size 10", "--screenshot-size needs"}}) {
    test::ScratchFolder scratch;
    // The data folder is added to every case, so a run that got past the flags would write to the
    // scratch folder. The third case has only valid words and is refused for their combination.
    const auto run = test::BinaryRun::Of(std::string(c.args) + " --data-dir '" + scratch.path.string() + "'");
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_THAT(run.output, HasSubstr(c.reason)) << c.args;
  }
}

TEST(CommandLineTest, AHeadlessScriptDumpsTheAppStateAndQuits) {
  test::ScratchFolder scratch;
  const std::string data = (scratch.path / "data").string();
  // The dump and the quit share the time 0.5 and run in the order written, so the dump has to
  // stand first. The line at 9 exists only to show that nothing runs after the quit.
  const std::string script = scratch.Write("s.txt",
                                           "# dump the start screen\n"
                                           "0.5 dump " + (scratch.path / "state.json").string() + "\n"
                                           "0.5 quit\n"
                                           "9 dump " + (scratch.path / "never.json").string() + "\n");
  const auto run = test::BinaryRun::Of("--headless --seed 7 --data-dir '" + data + "' --script '" + script + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(scratch.path / "never.json")) << "quit ends the run";

  const auto dump = nlohmann::json::parse(scratch.Read("state.json"));
  EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-6);
  EXPECT_TRUE(dump["prefs"].is_object());
  EXPECT_TRUE(dump["files"].is_object());
  // The lists have to be there even when empty, because the scenario tests index them without
  // looking first.
  for (const char* list : {"objects", "sounds", "vibrations", "speech", "urls", "log"})
    EXPECT_TRUE(dump[list].is_array()) << list;

  // Without this flag a dump that lacks the object would pass, as the checks in the loop would not
  // run.
  bool sawContext = false;
  for (const auto& object : dump["objects"]) {
    if (object["path"] != "/BallContext") continue;
    sawContext = true;
    EXPECT_EQ(object["name"], "BallContext");
    EXPECT_TRUE(object["active"].get<bool>());
    EXPECT_EQ(object["components"][0], "Transform");
    EXPECT_EQ(object["components"][1], "BallContext");
    EXPECT_EQ(object["position"].size(), 3u);
  }
  EXPECT_TRUE(sawContext) << dump["objects"].dump();
}

TEST(CommandLineTest, ABadScriptLineStopsTheRunAndNamesTheLine) {
  test::ScratchFolder scratch;
  struct Case {
    std::string script;
    const char* message;
  };
  const std::string first = "0 dump " + (scratch.path / "a.json").string() + "\n";
  for (const Case& c : {Case{first + "1 tap-at 0.5 abc\n", "line 2"},
                        Case{"0 wobble\n", "line 1"},
                        Case{"0.2 dump /nonexistent-folder/x/state.json\n", "line 1"}}) {
    const std::string script = scratch.Write("bad.txt", c.script);
    const auto run = test::BinaryRun::Of("--headless --data-dir '" + (scratch.path / "d").string() + "' --script '" +
                                         script + "'");
    EXPECT_NE(run.exitCode, 0) << c.script;
    EXPECT_THAT(run.output, HasSubstr(c.message)) << c.script;
  }
}

TEST(CommandLineTest, TheDumpCarriesTheDataFolderFilesAsBase64) {
  test::ScratchFolder scratch;
  const std::string data = (scratch.path / "data").string();
  std::filesystem::create_directories(data);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program starts. The folder is made first because a stream does not create one.
  std::ofstream(std::filesystem::path(data) / "notes.txt") << "kept";
  const std::string script = scratch.Write("s.txt", "0 dump " + (scratch.path / "d.json").string() + "\n");
  const auto run = test::BinaryRun::Of("--headless --data-dir '" + data + "' --script '" + script + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = nlohmann::json::parse(scratch.Read("d.json"));
  // Base64 turns "kep" into a2Vw and the single byte left over, "t", into dA==.
  EXPECT_EQ(dump["files"]["notes.txt"], "a2VwdA==") << "files are dumped as base64";
  EXPECT_FALSE(dump["files"].contains("preferences")) << "only the data folder's own files";
}

}  // namespace
