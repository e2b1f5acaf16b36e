#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/SetupFileEnvelope.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

namespace fs = std::filesystem;

// Whatever became of the preferences, the user's own answers stay as they
// were: the app opens on the ball, which once took a lost database for a first
// run and wrote the built-in answers over the file.
TEST(DataSurvival, ABrokenPreferencesDatabaseNeverCostsTheUsersAnswers) {
  struct Case {
    const char* what;
    void (*breakIt)(const fs::path& db);
  };
  const Case cases[] = {
      {"random bytes", [](const fs::path& db) { std::ofstream(db, std::ios::binary) << std::string(4096, '\x9c'); }},
      {"zero length", [](const fs::path& db) { std::ofstream(db, std::ios::binary); }},
      {"a folder in its place", [](const fs::path& db) { fs::create_directories(db / "inside"); }},
      {"deleted", [](const fs::path&) {}},
  };
  const std::string answers =
      app::SetupFileEnvelope::Encode(R"({"_answers":[{"Text":"Mine","Active":true},{"Text":"Ours","Active":false}]})");
  for (const Case& c : cases) {
    test::ScratchFolder data;
    fs::create_directories(data.path / "preferences");
    c.breakIt(data.path / "preferences" / "preferences.db");
    data.Write("answers.txt", answers);
    data.Write(".answers.txt.tmp-Ab12Cd", "half a save");
    const std::string script = data.Write("run.txt", "1 quit\n");
    const test::BinaryRun run = test::BinaryRun::Of("--headless --seed 1 --data-dir '" + data.path.string() +
                                                    "' --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    EXPECT_EQ(data.Read("answers.txt"), answers) << c.what << ": byte for byte";
    EXPECT_NE(run.output.find("keeping its answers"), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_FALSE(fs::exists(data.path / ".answers.txt.tmp-Ab12Cd")) << c.what << ": the stale temporary went";
  }
}

}  // namespace
