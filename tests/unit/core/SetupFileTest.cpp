/*
 * Checks how an object with visitable fields is saved to, and loaded from, a named file in the
 * fixture's data folder. Save writes the fields as compact JSON inside an envelope; Load undoes
 * both layers and tells by its return value whether the object was filled. Content that Load
 * rejects is renamed to a "bad-" copy with its bytes unchanged, and the object keeps what it held.
 * The tests list the folder as well as reading the files, so a stray or missing file fails them
 * too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/SetupFile.hpp"
#include "app/core/SetupFileEnvelope.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Files.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

struct Row {
  std::string text;
  bool on = true;
  template <typename V>
  void VisitFields(V& v) {
    // The order of these calls is the order of the keys in the JSON. The byte comparison in the
    // first test depends on it, so swapping them breaks that test.
    v("text", text);
    v("on", on);
  }
};

struct SetupData {
  std::vector<Row> rows;
  int version = 1;
  template <typename V>
  void VisitFields(V& v) {
    v("rows", rows);
    v("version", version);
  }
};

class SetupFileTest : public test::AppFixture {
 protected:
  // Names carry the leading slash that Save and Load take. It is cut off here because joining an
  // absolute path would replace dataDir instead of extending it; an empty name would make substr
  // throw.
  std::filesystem::path PathOf(const char* name) { return dataDir / std::string(name).substr(1); }
  void WriteRaw(const char* name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a test calls Load. Binary mode keeps line ends from being translated.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::vector<std::string> FilesInFolder() {
    std::vector<std::string> names;
    for (const auto& p : engine::Files::List(dataDir)) names.push_back(p.filename().string());
    return names;
  }
};

TEST_F(SetupFileTest, SavedBytesAreExactlyTheEnvelopeOfTheCompactJson) {
  SetupData setup{{{"Yes", true}, {"Ask again", false}}, 2};
  ASSERT_TRUE(app::SetupFile::Save(setup, "/answers.txt"));
  const auto bytes = engine::Files::ReadAll(PathOf("/answers.txt"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, app::SetupFileEnvelope::Encode(
                        R"({"rows":[{"text":"Yes","on":true},{"text":"Ask again","on":false}],"version":2})"));

  SetupData loaded;
  // Neither the default 1 nor the saved 2, so the final check proves that Load overwrote the
  // field.
  loaded.version = 9;
  ASSERT_TRUE(app::SetupFile::Load(loaded, "/answers.txt"));
  ASSERT_EQ(loaded.rows.size(), 2u);
  EXPECT_EQ(loaded.rows[1].text, "Ask again");
  EXPECT_FALSE(loaded.rows[1].on);
  EXPECT_EQ(loaded.version, 2);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"answers.txt"}) << "no temporary file is left behind";
}

TEST_F(SetupFileTest, AMissingFileOrFolderLeavesEverythingAsItIs) {
  SetupData setup{{{"Kept", true}}, 3};
  EXPECT_FALSE(app::SetupFile::Load(setup, "/answers.txt"));
  EXPECT_EQ(setup.rows.size(), 1u);

  std::filesystem::remove_all(dataDir);
  EXPECT_FALSE(app::SetupFile::Save(setup, "/answers.txt"));
  EXPECT_FALSE(std::filesystem::exists(dataDir)) << "a save never creates the data folder";
}

TEST_F(SetupFileTest, AnUnreadableFileIsMovedAsideAndTheObjectKeepsItsContents) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases break at different layers: the envelope itself, the JSON text inside it, and last a
  // valid JSON text whose root is a list instead of an object.
  for (const Case& c : {Case{"not an envelope", "garbage bytes"},
                        Case{"truncated envelope", app::SetupFileEnvelope::Encode("{}").substr(0, 20)},
                        Case{"envelope around non-JSON", app::SetupFileEnvelope::Encode("{not json")},
                        Case{"envelope around a JSON list", app::SetupFileEnvelope::Encode("[1,2]")}}) {
    // The previous case leaves two files, its bad copy and the new save. Without this the count of
    // one below would fail from the second case on.
    for (const auto& p : engine::Files::List(dataDir)) std::filesystem::remove(p);
    WriteRaw("/answers.txt", c.bytes);
    SetupData setup{{{"Default", true}}, 1};
    EXPECT_FALSE(app::SetupFile::Load(setup, "/answers.txt")) << c.what;
    ASSERT_EQ(setup.rows.size(), 1u) << c.what;
    EXPECT_EQ(setup.rows[0].text, "Default") << c.what;

    const auto names = FilesInFolder();
    ASSERT_EQ(names.size(), 1u) << c.what;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // whatever follows "bad-" is left open.
    EXPECT_EQ(names[0].rfind("answers.txt.bad-", 0), 0u) << c.what << ": " << names[0];
    EXPECT_EQ(engine::Files::ReadAll(dataDir / names[0]), c.bytes) << c.what << ": kept byte for byte";

    ASSERT_TRUE(app::SetupFile::Save(setup, "/answers.txt"));
    EXPECT_EQ(FilesInFolder().size(), 2u) << c.what << ": the next save does not touch the bad copy";
  }
}

}  // namespace

namespace {

// A whole JSON text of another shape, or one nested past any sense, is set
// aside like any unreadable file: loading it halfway and saving would destroy
// the rest of its bytes.
TEST_F(SetupFileTest, JsonOfAnotherShapeIsSetAsideWithOneWarningAndTheDefaultsKept) {
  // The brackets balance, so this is well-formed JSON, 100000 lists deep. A parser that recursed
  // without a limit could run out of stack on it.
  const std::string deep = "{\"rows\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"version\":1}";
  // The first four give "rows" a string, a number, null and an object where a list belongs. The
  // fifth has a list, but one row's text is a number. "rowz" shows that a missing key counts as
  // another shape even though "version" is fine.
  for (const std::string& json : std::vector<std::string>{
           R"({"rows":"yes","version":1})", R"({"rows":5,"version":1})", R"({"rows":null,"version":1})",
           R"({"rows":{},"version":1})", R"({"rows":[{"text":5,"on":true}],"version":1})",
           R"({"rowz":[{"text":"A","on":true}],"version":1})", deep}) {
    for (const auto& p : engine::Files::List(dataDir)) std::filesystem::remove(p);
    const std::string bytes = app::SetupFileEnvelope::Encode(json);
    WriteRaw("/answers.txt", bytes);
    SetupData setup{{{"Default", true}}, 1};
    // Cleared right before Load, so that entries from earlier cases are not counted.
    engine::Log::Clear();
    EXPECT_FALSE(app::SetupFile::Load(setup, "/answers.txt")) << json.substr(0, 60);
    ASSERT_EQ(setup.rows.size(), 1u);
    EXPECT_EQ(setup.rows[0].text, "Default");
    // Counts entries of Warning level or above, leaving out those that begin with "[Files]", which
    // may accompany the move.
    int warnings = 0;
    for (const auto& entry : engine::Log::Entries())
      warnings += entry.level >= engine::LogLevel::Warning && entry.text.rfind("[Files]", 0) != 0;
    EXPECT_EQ(warnings, 1) << json.substr(0, 60) << ": one word about the content, beside the move itself";

    const auto names = FilesInFolder();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("answers.txt.bad-", 0), 0u) << names[0];
    EXPECT_EQ(engine::Files::ReadAll(dataDir / names[0]), bytes) << "kept byte for byte";
  }
}

}  // namespace
