/*
 * Checks how wheel sets are kept on disk and how the first and later openings choose between the
 * file and the built-in wheels. SaveChanges writes JSON inside an envelope, LoadSetup reads it
 * back or leaves the given set alone, and OpenRouletteSet combines both with a visits flag in the
 * preferences. The cases share the data folder and preferences of the fixture, and many plant or
 * remove the file themselves before calling the code.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/SetupFileEnvelope.hpp"
#include "app/roulette/RouletteUtils.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "app/scene/DefaultRoulettes.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/JsonUtility.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::RouletteElementContent;
using app::RouletteSetup;
using app::RouletteUtils;
using app::RouletteVariants;

RouletteVariants Lunch() {
  return RouletteVariants({RouletteSetup("Lunch", {RouletteElementContent("Pizza", {1, 0.5f, 0, 1})})});
}

// Texts that need escaping or are not ASCII, and colours whose floats have
// no short decimal form.
RouletteVariants Awkward() {
  return RouletteVariants({
      RouletteSetup("Say \"yes\"", {RouletteElementContent("C:\\dir\\file", engine::Color::Bytes(229, 57, 53)),
                                    RouletteElementContent("Борщ", false, {0.1f, 1.0f / 3, 2e-7f, 0.999999f}),
                                    RouletteElementContent("tab\tnew\nline", {0, 0, 0, 0})}),
      RouletteSetup("Пустое колесо"),
      RouletteSetup("", {RouletteElementContent("", engine::Color::Bytes(0, 137, 123, 128))}),
  });
}

// Bit patterns tell apart floats that == calls equal, such as 0.0 and -0.0. The list is flat, four
// numbers a row, and does not show where a wheel ends, so it is used beside a comparison of the
// sets.
std::vector<std::uint32_t> ColourBits(const RouletteVariants& set) {
  std::vector<std::uint32_t> bits;
  for (const auto& wheel : set.GetContent())
    for (const auto& row : wheel.GetRouletteContent())
      for (float f : {row.Color.r, row.Color.g, row.Color.b, row.Color.a}) bits.push_back(std::bit_cast<std::uint32_t>(f));
  return bits;
}

class RouletteUtilsTest : public test::AppFixture {
 protected:
  std::filesystem::path File() const { return dataDir / "roulettes.txt"; }
  // A file that cannot be read counts as empty bytes, and a failed decode yields a marker text, so
  // a comparison fails with a readable message instead of reading an empty optional.
  std::string FileJson() const {
    return app::SetupFileEnvelope::Decode(engine::Files::ReadAll(File()).value_or("")).value_or("(no envelope)");
  }
  // Bypasses SaveChanges, so a case can plant bytes that a normal save would not produce.
  void WriteFile(const std::string& bytes) const { ASSERT_TRUE(engine::Files::WriteAtomically(File(), bytes)); }
  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    // Matches by prefix because the rest of the name is left open. Directory order is unspecified,
    // so an index into the result means something only once its size is known to be one.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      if (entry.path().filename().string().starts_with("roulettes.txt.bad-")) found.push_back(entry.path());
    return found;
  }
};

TEST_F(RouletteUtilsTest, TheFileHoldsTheSetAsCompactJsonInTheEnvelope) {
  RouletteUtils::SaveChanges(Lunch());
  const std::string json =
      R"({"_variants":[{"_rouletteName":"Lunch","_contents":[{"Text":"Pizza","Active":true,)"
      R"("Color":{"r":1.0,"g":0.5,"b":0.0,"a":1.0}}]}]})";
  EXPECT_EQ(FileJson(), json);
  // Encoding the same text again must give the same bytes for this to hold, so the envelope may
  // not contain anything that changes between calls.
  EXPECT_EQ(engine::Files::ReadAll(File()).value_or(""), app::SetupFileEnvelope::Encode(json));
}

TEST_F(RouletteUtilsTest, ASavedSetReadsBackTheSameToTheLastBit) {
  const RouletteVariants written = Awkward();
  RouletteUtils::SaveChanges(written);
  EXPECT_NE(FileJson().find("\"Say \\\"yes\\\"\""), std::string::npos) << FileJson();
  EXPECT_NE(FileJson().find("\"C:\\\\dir\\\\file\""), std::string::npos);
  EXPECT_NE(FileJson().find("Борщ"), std::string::npos) << "Cyrillic is stored as UTF-8, not escaped";

  // Starts with a wheel of its own, so a load that appended instead of replacing would be noticed.
  RouletteVariants read({RouletteSetup("to be replaced")});
  RouletteUtils::LoadSetup(read);
  EXPECT_EQ(read, written);
  EXPECT_EQ(ColourBits(read), ColourBits(written));
}

TEST_F(RouletteUtilsTest, LoadingLeavesTheSetAsItWasWhenTheFileGivesNothing) {
  // Both files decode and parse, but hold no usable list of wheels. That differs from an
  // unreadable file, which the next test expects to be moved away.
  const struct {
    const char* what;
    std::string json;
  } cases[] = {
      {"no _variants key", R"({"other":[1,2]})"},
      {"_variants of the wrong type", R"({"_variants":"many"})"},
  };
  for (const auto& c : cases) {
    WriteFile(app::SetupFileEnvelope::Encode(c.json));
    RouletteVariants set = Lunch();
    RouletteUtils::LoadSetup(set);
    EXPECT_EQ(set, Lunch()) << c.what;
  }
  std::filesystem::remove(File());
  RouletteVariants set = Lunch();
  RouletteUtils::LoadSetup(set);
  EXPECT_EQ(set, Lunch()) << "no file";
}

TEST_F(RouletteUtilsTest, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not an envelope", "{\"_variants\":[]}"},
      {"an envelope around text that is not JSON", app::SetupFileEnvelope::Encode("{\"_variants\":[")},
  };
  for (const auto& c : cases) {
    // Clears what the case before left behind, so the count of one below belongs to this case.
    for (const auto& old : SetAside()) std::filesystem::remove(old);
    WriteFile(c.bytes);
    RouletteVariants set = Lunch();
    RouletteUtils::LoadSetup(set);
    EXPECT_EQ(set, Lunch()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(File())) << c.what;
    ASSERT_EQ(SetAside().size(), 1u) << c.what;

    // Saving after the failed load shows that a new file appears under the usual name while the
    // bytes set aside stay untouched.
    RouletteUtils::SaveChanges(set);
    EXPECT_EQ(engine::Files::ReadAll(SetAside()[0]).value_or(""), c.bytes) << "the user's old bytes are kept";
    EXPECT_EQ(FileJson(), engine::JsonUtility::ToJson(Lunch()));
  }
}

TEST_F(RouletteUtilsTest, WithoutADataFolderASaveIsSkipped) {
  std::filesystem::remove_all(dataDir);
  // The save must neither fail loudly nor create the folder again.
  RouletteUtils::SaveChanges(Lunch());
  EXPECT_FALSE(std::filesystem::exists(dataDir));
  RouletteVariants set = Lunch();
  RouletteUtils::LoadSetup(set);
  EXPECT_EQ(set, Lunch());
}

TEST_F(RouletteUtilsTest, PreferencesReadZeroUntilSetAndVisitsIsAFlag) {
  EXPECT_EQ(RouletteUtils::GetLastRouletteId(), 0);
  EXPECT_EQ(RouletteUtils::GetRouletteVisits(), 0);
  RouletteUtils::SetLastRouletteId(3);
  RouletteUtils::AppendRouletteVisits();
  RouletteUtils::AppendRouletteVisits();
  // Reading with a default of -1 tells a stored value from a missing one. The literal visits key
  // pins the stored name, since a changed key would make earlier visits read as zero.
  EXPECT_EQ(engine.preferences().GetInt(RouletteUtils::LAST_ROULETTE, -1), 3);
  EXPECT_EQ(engine.preferences().GetInt("RouletteUtils.VISITS", -1), 1);
}

TEST_F(RouletteUtilsTest, TheFirstOpeningSeedsTheBuiltInWheelsAndLaterOnesReadTheFile) {
  const RouletteVariants builtIn = app::DefaultRoulettes::Wheels();
  RouletteVariants live;
  RouletteUtils::OpenRouletteSet(live, builtIn);
  EXPECT_EQ(live, builtIn);
  EXPECT_EQ(FileJson(), engine::JsonUtility::ToJson(builtIn));
  EXPECT_EQ(RouletteUtils::GetRouletteVisits(), 1);

  // A set unlike the built-in wheels is saved, so the second opening shows whether it read the
  // file or seeded again.
  RouletteUtils::SaveChanges(Lunch());
  RouletteUtils::OpenRouletteSet(live, builtIn);
  EXPECT_EQ(live, Lunch());
}

TEST_F(RouletteUtilsTest, AFileFoundWhenNoVisitIsRememberedIsKept) {
  // A file exists while the visits flag is still zero, so the file has to count for more than the
  // flag.
  RouletteUtils::SaveChanges(Lunch());
  RouletteVariants live;
  RouletteUtils::OpenRouletteSet(live, app::DefaultRoulettes::Wheels());
  EXPECT_EQ(live, Lunch()) << "lost preferences must not cost the user's wheels";
  EXPECT_EQ(FileJson(), engine::JsonUtility::ToJson(Lunch()));
  EXPECT_EQ(RouletteUtils::GetRouletteVisits(), 1);
}

TEST_F(RouletteUtilsTest, ALaterOpeningWithoutAUsableFileFallsBackToTheBuiltInWheelsInMemory) {
  const RouletteVariants builtIn = app::DefaultRoulettes::Wheels();
  // Marking a visit first makes this a later opening, which may use the built-in wheels in memory
  // but must not save them.
  RouletteUtils::AppendRouletteVisits();
  WriteFile("garbage");
  RouletteVariants live;
  RouletteUtils::OpenRouletteSet(live, builtIn);
  EXPECT_EQ(live, builtIn);
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written over the user's data";
  EXPECT_EQ(SetAside().size(), 1u);

  // A readable file with no wheels is a valid answer, not a failed load, so it must empty the live
  // set that still holds the built-in wheels.
  RouletteUtils::SaveChanges(RouletteVariants());
  RouletteUtils::OpenRouletteSet(live, builtIn);
  EXPECT_EQ(live.GetRouletteCount(), 0) << "a set the user emptied stays empty";
}

TEST_F(RouletteUtilsTest, RevertAllBringsBackTheBuiltInWheelsWithTheFirstCurrent) {
  const RouletteVariants builtIn = app::DefaultRoulettes::Wheels();
  RouletteVariants live = Lunch();
  // An id other than zero makes the reset to the first wheel visible.
  RouletteUtils::SetLastRouletteId(4);
  RouletteUtils::RevertAll(live, builtIn);
  EXPECT_EQ(live, builtIn);
  EXPECT_EQ(RouletteUtils::GetLastRouletteId(), 0);
  EXPECT_EQ(FileJson(), engine::JsonUtility::ToJson(builtIn));
}

}  // namespace
