/*
 * Runs the real binary headless once per microphone setup, with the same script, and checks the
 * dump each run leaves behind. Every case must exit cleanly and report its sounds and speech as
 * arrays; a case that names a warning must also find it in the dumped log. The cases share one
 * scratch folder and one data folder, so they run on what earlier ones stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/BinaryRun.hpp"

namespace {

const std::string kSpokenSentence =
    std::string(ORBALIS_GENERATED_ASSETS_DIR) + "/../fixtures/audio/spoken_sentence.wav";

// Level and fragment must match on the same log line; a fragment logged at another level does not
// count.
bool Logged(const nlohmann::json& dump, const std::string& level, const std::string& fragment) {
  for (const auto& line : dump["log"])
    if (line["level"] == level && line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
  return false;
}

TEST(AudioCommandLineTest, EveryMicrophoneSetupRunsToTheEndAndDumpsSoundsAndSpeech) {
  test::ScratchFolder folder;
  const std::string corrupt = folder.Write("corrupt.wav", "RIFF\x20\0\0\0WAVEdata");
  struct Case {
    const char* label;
    std::string flags;
    const char* warning;  // a fragment the log must carry, or none
  };
  const Case cases[] = {
      {"headless default", "", nullptr},
      {"spoken file", "--mic-file '" + kSpokenSentence + "'", nullptr},
      {"corrupt file", "--mic-file '" + corrupt + "'", "[HeadlessAudioMicrophone]"},
      {"no microphone", "--no-mic", "[Script] mic-level"},
  };
  const std::string script = folder.Write(
      "run.script", "0.1 mic-level 0.5\n0.6 mic-level 0\n1.0 dump " + (folder.path / "dump.json").string() + "\n");
  for (const Case& c : cases) {
    // The dump path is the same for each case, so the old file goes first; otherwise a run that
    // wrote nothing would be judged by its predecessor's dump.
    std::filesystem::remove(folder.path / "dump.json");
    const auto run = test::BinaryRun::Of("--headless --seed 1 --data-dir '" + (folder.path / "data").string() + "' " +
                                         c.flags + " --script '" + script + "'");
    ASSERT_EQ(run.exitCode, 0) << c.label << "\n" << run.output;
    const auto dump = nlohmann::json::parse(folder.Read("dump.json"));
    EXPECT_TRUE(dump["sounds"].is_array()) << c.label;
    EXPECT_TRUE(dump["speech"].is_array()) << c.label;
    // The generated clip library is found and readable.
    EXPECT_FALSE(Logged(dump, "warning", "[AudioSystem]")) << c.label;
    if (c.warning) {
      EXPECT_TRUE(Logged(dump, "warning", c.warning)) << c.label;
    }
  }
}

}  // namespace
