/*
 * Checks that a text renderer remembers the font file it found in a small memo file and goes
 * straight to it on the next start. Each test writes or removes the memo, lets one renderer settle
 * on a font through a counting finder, then starts a second one on the same memo and expects no
 * lookup. The memo holds the family asked for and a path, one to a line. A memo that cannot be
 * used must lead to a fresh lookup whose result replaces it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/render/TextRenderer.hpp"

namespace {

namespace fs = std::filesystem;
using engine::TextRenderer;

// A font of this machine, found the usual way once.
const std::string& MachineFont() {
  // Found by a plain renderer with no memo or finder set, and kept for the whole process. It is
  // empty on a machine without a font.
  static const std::string path = TextRenderer().fontPath();
  return path;
}

// Counts over the whole log, so a test must clear the log first to see only its own lines.
int TextRendererLines() {
  const auto& entries = engine::Log::Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
    return e.text.find("[TextRenderer]") != std::string::npos;
  }));
}

class FontMemoTest : public ::testing::Test {
 protected:
  FontMemoTest() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // What an earlier process with the same id left behind is removed next.
    folder = fs::temp_directory_path() / ("orbalis-font-memo-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The "cache" folder is not created here, so a renderer that saves its first memo has to cope
    // with a missing parent folder.
    memo = folder / "cache" / "font.txt";
  }
  ~FontMemoTest() override {
    // With an error code, a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  void SetUp() override {
    if (MachineFont().empty()) GTEST_SKIP() << "no font on this machine";
    // A copy, so that the remembered font and the one a lookup finds differ.
    remembered = folder / "remembered.ttf";
    fs::copy_file(MachineFont(), remembered, fs::copy_options::overwrite_existing);
    std::ofstream(folder / "notes.txt") << "not a font at all\n";
  }

  // Remembers in `memo`; its lookups are counted and find the machine's font.
  void Prepare(TextRenderer& text, std::atomic<int>& lookups) const {
    // The finder holds a reference to the counter, so the counter must be declared before the
    // renderer and outlive it. It answers any family with the same font.
    text.SetFontFinder([&lookups](const std::string&) {
      ++lookups;
      return MachineFont();
    });
    text.RememberFontIn(memo);
  }
  // No value leaves the memo absent. Otherwise the bytes go in as they are, in binary mode so that
  // line ends are not changed.
  void WriteMemo(const std::optional<std::string>& bytes) const {
    std::error_code ec;
    fs::remove(memo, ec);
    if (!bytes) return;
    fs::create_directories(memo.parent_path());
    std::ofstream(memo, std::ios::binary) << *bytes;
  }

  fs::path folder;
  fs::path memo;
  fs::path remembered;
};

TEST_F(FontMemoTest, TheRememberedFontIsUsedWhileItOpensAndLookedUpAgainOtherwise) {
  const std::string dir = folder.string();
  struct Case {
    const char* state;
    std::optional<std::string> memo;
    bool usesRemembered;
  };
  // Only the last entry meets every condition: the family asked for, an absolute path, a closing
  // line end and a file that opens as a font. The path cut short names a real font and lacks only
  // the line end. The garbage is given its length because it contains a zero byte, where a plain C
  // string would stop.
  const Case cases[] = {
      {"absent", std::nullopt, false},
      {"names a missing file", "Noto Sans\n" + dir + "/gone.ttf\n", false},
      {"names a file that is no font", "Noto Sans\n" + dir + "/notes.txt\n", false},
      {"garbage bytes", std::string("\x89\xff\0\x13\n\n\x01 ttf", 11), false},
      {"a path cut short", "Noto Sans\n" + dir + "/remembered.ttf", false},
      {"a relative path", "Noto Sans\nremembered.ttf\n", false},
      {"for another family", "DejaVu Sans Mono\n" + dir + "/remembered.ttf\n", false},
      {"valid", "Noto Sans\n" + dir + "/remembered.ttf\n", true},
  };
  for (const Case& c : cases) {
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(std::string(c.state) + (ahead ? ", looked up ahead" : ", looked up on first use"));
      // Written anew for each round, because the round before left a valid memo behind.
      WriteMemo(c.memo);
      engine::Log::Clear();
      std::atomic<int> lookups{0};
      {
        TextRenderer text;
        Prepare(text, lookups);
        if (ahead) text.FindFontAhead();
        EXPECT_EQ(text.fontPath(), c.usesRemembered ? remembered.string() : MachineFont());
        EXPECT_TRUE(text.available());
      }
      // Asks only whether a lookup took place, not how many families were tried.
      EXPECT_EQ(lookups.load() > 0, !c.usesRemembered) << "whether the font was looked up";
      EXPECT_EQ(TextRendererLines(), c.usesRemembered ? 0 : 1) << "one line says why the memo was passed over";

      // What is remembered now leads the next start straight to the same font.
      std::atomic<int> later{0};
      TextRenderer next;
      Prepare(next, later);
      EXPECT_EQ(next.fontPath(), c.usesRemembered ? remembered.string() : MachineFont());
      EXPECT_EQ(later.load(), 0);
    }
  }
}

TEST_F(FontMemoTest, ALookupAheadIsRememberedEvenWhenTheRunEndsBeforeItsFirstText) {
  std::atomic<int> lookups{0};
  {
    TextRenderer text;
    Prepare(text, lookups);
    text.FindFontAhead();
  }
  // Nobody asked for the font, so destroying the renderer must let the lookup finish and save its
  // result before this line.
  EXPECT_EQ(lookups.load(), 1);
  std::atomic<int> later{0};
  TextRenderer next;
  Prepare(next, later);
  next.FindFontAhead();
  EXPECT_EQ(next.fontPath(), MachineFont());
  EXPECT_EQ(later.load(), 0);
}

TEST_F(FontMemoTest, TheFallbackFamilyIsRememberedForTheFamilyAskedAndNothingFoundIsNot) {
  std::atomic<int> lookups{0};
  {
    TextRenderer text;
    text.RememberFontIn(memo);
    text.SetFontFinder([&lookups](const std::string& family) {
      ++lookups;
      // Only the fallback family gets an answer, so the preferred one has to be tried and fail
      // first.
      return family == "DejaVu Sans" ? MachineFont() : std::string();
    });
    EXPECT_EQ(text.fontPath(), MachineFont());
  }
  EXPECT_EQ(lookups.load(), 2) << "the preferred family, then the fallback";
  std::atomic<int> later{0};
  TextRenderer next;
  Prepare(next, later);
  // This finder would answer the preferred family too, so a count of 0 shows that the fallback's
  // font was saved under the family first asked for.
  EXPECT_EQ(next.fontPath(), MachineFont());
  EXPECT_EQ(later.load(), 0);

  // Without this the renderer below would take the font remembered above and never reach its empty
  // finder.
  WriteMemo(std::nullopt);
  TextRenderer none;
  none.RememberFontIn(memo);
  none.SetFontFinder([](const std::string&) { return std::string(); });
  EXPECT_FALSE(none.available());
  EXPECT_FALSE(fs::exists(memo)) << "no font, nothing to remember";
}

}  // namespace
