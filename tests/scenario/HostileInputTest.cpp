#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/core/SetupFileEnvelope.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOpenEveryTool =
    "0.3 tap /Canvas/BallMenu/_coinButton\n"
    "0.8 tap /Canvas/BallMenu/_fingersButton\n"
    "1.3 tap /Canvas/BallMenu/_rouletteButton\n"
    "1.8 tap /Canvas/BallMenu/_randomButton\n"
    "2.3 tap /Canvas/BallMenu/_ballButton\n"
    "2.8 quit\n";

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 bytes(seed);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(bytes() & 0xFF);
  return out;
}

// Whether `bytes` is still somewhere in `folder`: in the file itself or in a
// copy set aside beside it.
bool Kept(const fs::path& folder, const std::string& name, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file != name && file.rfind(name + ".bad-", 0) != 0) continue;
    if (!entry.is_regular_file()) continue;
    if (entry.file_size() != bytes.size()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string held(bytes.size(), '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    if (held == bytes) return true;
  }
  return false;
}

test::BinaryRun RunEveryTool(const test::ScratchFolder& data) {
  const std::string script = (data.path.parent_path() / (data.path.filename().string() + "-run.txt")).string();
  std::ofstream(script) << kOpenEveryTool;
  test::BinaryRun run = test::BinaryRun::Of("--headless --seed 1 --data-dir '" + data.path.string() + "' --script '" +
                                            script + "'");
  fs::remove(script);
  return run;
}

// Setup files the app cannot use, as a crash, a full disk or another program
// would leave them: the app starts, opens every tool, says which file it set
// aside, and the file's bytes are still in the folder for the user.
TEST(HostileInput, SetupFilesItCannotUseAreSetAsideAndKept) {
  const std::string answers = R"({"_answers":[{"Text":"Mine","Active":true},{"Text":"Ours","Active":true}]})";
  const std::string whole = app::SetupFileEnvelope::Encode(answers);
  std::string nested = R"({"_answers":)";
  nested += std::string(100000, '[') + std::string(100000, ']') + "}";
  struct Case {
    const char* what;
    std::string bytes;  // empty for the 100 MB case, made sparse in place
  };
  const std::vector<Case> cases = {
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"random bytes", RandomBytes(4096, 7)},
      {"nested 100,000 deep", app::SetupFileEnvelope::Encode(nested)},
      {"valid JSON of a wrong type", app::SetupFileEnvelope::Encode(R"({"_answers":"yes","_variants":5})")},
      {"items of a wrong type", app::SetupFileEnvelope::Encode(R"({"_answers":[{"Text":5}],"_variants":[null]})")},
      {"not UTF-8", app::SetupFileEnvelope::Encode("{\"_answers\":[{\"Text\":\"\xff\xfe\xc3\",\"Active\":true}]}")},
      {"the JSON without its envelope", answers},
      {"100 MB", ""},
  };
  for (const Case& c : cases) {
    for (const char* name : {"answers.txt", "roulettes.txt"}) {
      test::ScratchFolder data;
      // A known user, so that no first-run seeding is involved.
      const test::BinaryRun first = RunEveryTool(data);
      ASSERT_EQ(first.exitCode, 0) << first.output;
      std::string bytes = c.bytes;
      if (bytes.empty()) {
        fs::remove(data.path / name);
        std::ofstream(data.path / name).close();
        fs::resize_file(data.path / name, 100u << 20);  // a hole: no 100 MB written
        bytes.assign(100u << 20, '\0');
      } else {
        data.Write(name, bytes);
      }
      const test::BinaryRun run = RunEveryTool(data);
      EXPECT_EQ(run.exitCode, 0) << c.what << " " << name << "\n" << run.output.substr(0, 4000);
      EXPECT_TRUE(Kept(data.path, name, bytes)) << c.what << " " << name << ": its bytes are gone";
      EXPECT_NE(run.output.find(std::string(name) + " aside"), std::string::npos)
          << c.what << " " << name << ": no word of it\n" << run.output.substr(0, 4000);
      EXPECT_LT(run.output.size(), 64u * 1024) << c.what << " " << name << ": the log quotes too much of it";
    }
  }
}

// An empty setup file holds nothing to keep: the app starts without a word
// of alarm and carries on with what it has.
TEST(HostileInput, AnEmptySetupFileIsNoCrash) {
  test::ScratchFolder data;
  ASSERT_EQ(RunEveryTool(data).exitCode, 0);
  for (const char* name : {"answers.txt", "roulettes.txt"}) data.Write(name, "");
  const test::BinaryRun run = RunEveryTool(data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The folder itself broken: each way gets a clear line and either a run on
// what can be used or a refusal to start; the user's files stay.
TEST(HostileInput, ABrokenDataFolderGetsAClearMessage) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    const char* said;  // a piece of the line that explains it
  };
  const std::string answers =
      app::SetupFileEnvelope::Encode(R"({"_answers":[{"Text":"Mine","Active":true},{"Text":"Ours","Active":true}]})");
  const Case cases[] = {
      {"a preferences database of random bytes",
       [](const fs::path& d) { std::ofstream(d / "preferences" / "preferences.db") << RandomBytes(8192, 3); },
       "preferences"},
      {"a folder in place of the preferences database",
       [](const fs::path& d) { fs::create_directories(d / "preferences" / "preferences.db" / "x"); }, "preferences"},
      {"a folder in place of roulettes.txt",
       [](const fs::path& d) {
         fs::remove(d / "roulettes.txt");
         fs::create_directories(d / "roulettes.txt");
       },
       "roulettes.txt"},
  };
  for (const Case& c : cases) {
    test::ScratchFolder data;
    ASSERT_EQ(RunEveryTool(data).exitCode, 0);
    // The user's own wheels: the built-in ones with one renamed, in the file's own shape.
    std::string wheels = data.Read("roulettes.txt");
    const std::string builtIn = "roulette_wheel_food";
    ASSERT_NE(wheels.find(builtIn), std::string::npos);
    wheels = app::SetupFileEnvelope::Encode(
        app::SetupFileEnvelope::Decode(wheels).value().replace(
            app::SetupFileEnvelope::Decode(wheels).value().find(builtIn), builtIn.size(), "My dinners"));
    fs::remove(data.path / "roulettes.txt");
    fs::remove_all(data.path / "preferences");
    fs::create_directories(data.path / "preferences");
    data.Write("answers.txt", answers);
    data.Write("roulettes.txt", wheels);
    c.breakIt(data.path);
    const test::BinaryRun run = RunEveryTool(data);
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.what << "\n" << run.output;
    EXPECT_EQ(data.Read("answers.txt"), answers) << c.what;
    if (fs::is_regular_file(data.path / "roulettes.txt")) {
      EXPECT_EQ(data.Read("roulettes.txt"), wheels) << c.what << ": the user's wheels, byte for byte";
    }
  }

  // A read-only folder: saves fail with a line each, the answers stay as
  // they were. (Run as root the folder is writable all the same.)
  {
    test::ScratchFolder data;
    ASSERT_EQ(RunEveryTool(data).exitCode, 0);
    data.Write("answers.txt", answers);
    fs::permissions(data.path, fs::perms::owner_read | fs::perms::owner_exec);
    const test::BinaryRun run = RunEveryTool(data);
    fs::permissions(data.path, fs::perms::owner_all);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(data.Read("answers.txt"), answers);
  }

  // A data folder path that names a file: the app refuses to start, says
  // why, and leaves the file alone.
  {
    test::ScratchFolder parent;
    const std::string file = parent.Write("not-a-folder", "user's own file");
    const std::string script = parent.Write("run.txt", "1 quit\n");
    const test::BinaryRun run =
        test::BinaryRun::Of("--headless --seed 1 --data-dir '" + file + "' --script '" + script + "'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the data folder cannot be used"), std::string::npos) << run.output;
    EXPECT_EQ(parent.Read("not-a-folder"), "user's own file");
  }
}

// Flags and scripts no one should pass: a clear message and a non-zero exit,
// never a crash, and a message of a sane length.
TEST(HostileInput, AbsurdFlagsAndScriptsAreRefusedClearly) {
  test::ScratchFolder data;
  const std::string garbage = data.Write("garbage.txt", RandomBytes(20000, 11));
  const std::string longLine = data.Write("long.txt", "1 tap " + std::string(10u << 20, 'a') + "\n2 quit\n");
  const std::string nulls = data.Write("nulls.txt", std::string(1000, '\0'));
  const std::string oneWord = data.Write("word.txt", std::string(10u << 20, 'x'));
  struct Case {
    std::string flags;
    const char* said;
  };
  const std::string folder = " --data-dir '" + (data.path / "d").string() + "'";
  const Case cases[] = {
      {"--screenshot-size 0x0", "--screenshot-size needs"},
      {"--screenshot-size 100000x100000", "--screenshot-size needs"},
      {"--seed -1", "--seed needs"},
      {"--seed 99999999999999999999999999", "--seed needs"},
      {"--script '" + garbage + "'", "line 1"},
      {"--script '" + nulls + "'", "line 1"},
      {"--script '" + longLine + "'", "line 1"},
      {"--script '" + oneWord + "'", "line 1"},
      {"--script '" + (data.path / "missing.txt").string() + "'", "missing.txt"},
  };
  for (const Case& c : cases) {
    const test::BinaryRun run = test::BinaryRun::Of("--headless" + folder + " " + c.flags);
    EXPECT_GT(run.exitCode, 0) << c.flags.substr(0, 200) << "\n" << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << c.flags.substr(0, 200) << "\n"
                                                          << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 64u * 1024) << c.flags.substr(0, 200) << ": a message that long is not clear";
  }
}

}  // namespace
