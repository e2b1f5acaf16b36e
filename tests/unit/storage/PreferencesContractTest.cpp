// The typing and ordering rules every Preferences store must keep, run on the
// in-memory store and on the SQLite store alike.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/storage/MemoryPreferences.hpp"
#include "engine/storage/SqlitePreferences.hpp"
#include "tests/unit/storage/TempFolder.hpp"

namespace {

using engine::PreferenceEntry;
using engine::PreferenceValue;
using engine::Preferences;

// Each store type offers the same static Make, so the fixture can build either one without knowing
// which it holds; this one has no use for the folder.
struct MemoryStore {
  static std::unique_ptr<Preferences> Make(const engine_test::TempFolder&) {
    return std::make_unique<engine::MemoryPreferences>();
  }
};
struct SqliteStore {
  static std::unique_ptr<Preferences> Make(const engine_test::TempFolder& folder) {
    return std::make_unique<engine::SqlitePreferences>(folder / "preferences.db");
  }
};

template <class Store>
class PreferencesContract : public ::testing::Test {
 protected:
  // Must stay above prefs: members are initialised in declaration order and Make reads the folder.
  // Destruction runs the other way, so the store is closed before its folder object goes.
  engine_test::TempFolder folder;
  std::unique_ptr<Preferences> prefs = Store::Make(folder);
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
// Every TYPED_TEST below runs once per type in Stores, with a new fixture and so an empty store
// each time.
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, MissingKeysReadAsTheCallersDefault) {
  Preferences& prefs = *this->prefs;
  EXPECT_FALSE(prefs.HasKey("missing"));
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(prefs.GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_TRUE(prefs.Entries().empty());
}

TYPED_TEST(PreferencesContract, AValueReadWithAnotherTypeReadsAsTheDefault) {
  Preferences& prefs = *this->prefs;
  prefs.SetInt("int", 5);
  prefs.SetFloat("float", 1.5f);
  prefs.SetString("string", "12");

  // No conversion takes place between types, even where one would be exact: the int 5 is not
  // offered as 5.0f, the caller gets -1.0f.
  EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("int", "d"), "d");
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetString("float", "d"), "d");
  EXPECT_EQ(prefs.GetInt("string", -1), -1) << "a string holding digits is still a string";
  EXPECT_EQ(prefs.GetFloat("string", -1.0f), -1.0f);

  // The mismatched reads above must leave the stored values and their types as they were.
  EXPECT_EQ(prefs.GetInt("int", -1), 5);
  EXPECT_EQ(prefs.GetFloat("float", -1.0f), 1.5f);
  EXPECT_EQ(prefs.GetString("string", "d"), "12");
}

TYPED_TEST(PreferencesContract, SettingAKeyAgainReplacesItsValueAndType) {
  Preferences& prefs = *this->prefs;
  prefs.SetInt("key", 1);
  prefs.SetInt("key", 2);
  EXPECT_EQ(prefs.GetInt("key"), 2);
  prefs.SetString("key", "now text");
  // A key holds one value of one type, so storing text drops the int 2 instead of keeping it
  // beside the text.
  EXPECT_EQ(prefs.GetInt("key", -1), -1);
  EXPECT_EQ(prefs.GetString("key"), "now text");
  ASSERT_EQ(prefs.Entries().size(), 1u);
}

TYPED_TEST(PreferencesContract, DeleteKeyAndDeleteAllRemoveValues) {
  Preferences& prefs = *this->prefs;
  prefs.SetInt("a", 1);
  prefs.SetString("b", "x");
  prefs.DeleteKey("a");
  // Deleting an absent key is a no-op, not an error, and leaves "b" in place.
  prefs.DeleteKey("never set");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_EQ(prefs.GetInt("a", 9), 9);
  EXPECT_TRUE(prefs.HasKey("b"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_TRUE(prefs.Entries().empty());
  prefs.SetInt("a", 3);
  EXPECT_EQ(prefs.GetInt("a"), 3) << "the store is usable after DeleteAll";
}

TYPED_TEST(PreferencesContract, EntriesAreOrderedByKeyBytes) {
  Preferences& prefs = *this->prefs;
  // The first byte, 0xC3, is 195 unsigned but negative as a signed char. A signed comparison would
  // put this key first instead of last.
  prefs.SetString("\xc3\xa4pfel", "umlaut sorts after ASCII");
  prefs.SetInt("b", 2);
  prefs.SetFloat("B", 0.5f);
  prefs.SetInt("a b", 3);
  prefs.SetInt("a", 1);
  const std::vector<PreferenceEntry> entries = prefs.Entries();
  std::vector<std::string> keys;
  for (const auto& e : entries) keys.push_back(e.key);
  // Byte order, not alphabetical order: "B" (0x42) comes before "a" (0x61), and "a" comes before
  // "a b" because a prefix sorts ahead of the longer key.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a b", "b", "\xc3\xa4pfel"}));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].value, PreferenceValue(0.5f));
  EXPECT_EQ(entries[1].value, PreferenceValue(std::int32_t{1}));
  EXPECT_EQ(entries[4].value, PreferenceValue(std::string("umlaut sorts after ASCII")));
}

TYPED_TEST(PreferencesContract, ValuesComeBackExactly) {
  Preferences& prefs = *this->prefs;
  const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t value : ints) {
    prefs.SetInt("int", value);
    EXPECT_EQ(prefs.GetInt("int", 42), value);
  }

  // Values that a detour through short decimal text or a narrower range would spoil: 1e-45f is the
  // smallest subnormal, 3.4e38f lies just under the maximum, and the infinities have no plain
  // number form.
  const float floats[] = {0.1f, 1e-7f, 3.4e38f, 16777217.0f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (const float value : floats) {
    prefs.SetFloat("float", value);
    // Bits are compared because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
    // comparison.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("float", 42.0f)), std::bit_cast<std::uint32_t>(value))
        << "float " << value;
  }
  // NaN differs from itself, so it can't join the loop above; it has to come back as some NaN,
  // whatever its bits.
  prefs.SetFloat("float", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(prefs.GetFloat("float", 42.0f)));

  // The empty string must read back as "" and not as the default. The length 10 (3 + 1 + 6) keeps
  // the text after the nul, which a plain literal would lose, and the SQL text must be stored as
  // data.
  const std::string strings[] = {"", "\xd0\x94\xd0\xb0 \xe2\x9c\x93", std::string("nul\0inside", 10),
                                 std::string(100000, 'x'), "'; DROP TABLE preferences; --"};
  for (const std::string& value : strings) {
    prefs.SetString("string", value);
    EXPECT_EQ(prefs.GetString("string", "default"), value);
  }
  // The loops reused three keys, "int", "float" and "string", so overwriting must not have added
  // entries.
  EXPECT_EQ(prefs.Entries().size(), 3u);
}

TYPED_TEST(PreferencesContract, KeysAreExactBytes) {
  Preferences& prefs = *this->prefs;
  prefs.SetInt("Key", 1);
  prefs.SetInt("key", 2);
  // The empty string is a key like others, not a sign for "no key".
  prefs.SetInt("", 3);
  EXPECT_EQ(prefs.GetInt("Key"), 1);
  EXPECT_EQ(prefs.GetInt("key"), 2);
  EXPECT_EQ(prefs.GetInt(""), 3);
  EXPECT_FALSE(prefs.HasKey("key "));
}

// Record lists: kept apart by name, bounded to the newest, cleared alone, and
// never touched by the values' DeleteAll.
TYPED_TEST(PreferencesContract, RecordListsKeepTheNewestApartFromTheValues) {
  Preferences& prefs = *this->prefs;
  EXPECT_TRUE(prefs.Records("coin").empty());
  // Seven appends with a limit of 5 push out the two oldest, times 1000 and 1001, so the list then
  // starts at 1002 with "face 2" and runs oldest to newest.
  for (int i = 0; i < 7; ++i) prefs.AppendRecord("coin", {1000 + i, "face " + std::to_string(i)}, 5);
  // 17 bytes: 4 for "with", the nul, 8 for "nul and " and 4 for the emoji. The limit given here
  // counts for "ball" alone and must not trim "coin".
  prefs.AppendRecord("ball", {5, std::string("with\0nul and \xF0\x9F\x8E\xB1", 17)}, 5);
  prefs.SetInt("kept", 1);

  const auto coin = prefs.Records("coin");
  ASSERT_EQ(coin.size(), 5u);
  EXPECT_EQ(coin.front().time, 1002);
  EXPECT_EQ(coin.front().data, "face 2");
  EXPECT_EQ(coin.back().data, "face 6");
  ASSERT_EQ(prefs.Records("ball").size(), 1u);
  EXPECT_EQ(prefs.Records("ball")[0].data, std::string("with\0nul and \xF0\x9F\x8E\xB1", 17));

  prefs.DeleteAll();
  EXPECT_EQ(prefs.Records("coin").size(), 5u);
  prefs.ClearRecords("coin");
  EXPECT_TRUE(prefs.Records("coin").empty());
  EXPECT_EQ(prefs.Records("ball").size(), 1u);
  // A cleared list starts again from nothing: one record, not the five old ones plus this.
  prefs.AppendRecord("coin", {1, "again"}, 5);
  EXPECT_EQ(prefs.Records("coin").size(), 1u);
}

}  // namespace
