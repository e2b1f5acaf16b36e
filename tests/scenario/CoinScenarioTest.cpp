// The coin driven through the black-box interface on a phone, with a fixed
// seed: a throw's sounds and vibration, a press during it, leaving it, sounds
// switched off, and a new look chosen in the coin settings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/SqlitePreferences.hpp"
#include "tests/scenario/ScenarioScript.hpp"
#include "tests/scenario/ShotPicture.hpp"
#include "tests/support/BinaryRun.hpp"

namespace {

// The preference key that Counter reads. It rises when a throw starts, not when the coin lands.
constexpr const char* kCounter = "AnalyticsUtils.TRIES_PER_SESSION_COIN";
constexpr const char* kPlay = "CoinManagerDialog/_play";
// In the order of a throw: the clicks, the top, the landing. CoinSounds keeps only these, so other
// sounds in the dump cannot upset the counts.
constexpr const char* kCoinClips[] = {"Sound_coin_1", "record_2", "Sound_coin_2"};

// A phone with the given stored preferences.
struct Phone {
  // Has to stay above `data`: members are initialised in the order they are declared, and `data`
  // is built from scratch.path.
  test::ScratchFolder scratch;
  std::filesystem::path data = scratch.path / "data";

  // Writes the preferences before the app starts, so it finds them on its first read. The database
  // object goes out of scope at the end of the constructor, before Run opens the same file from
  // another process.
  explicit Phone(const std::vector<std::pair<const char*, int>>& prefs = {}) {
    std::filesystem::create_directories(data / "preferences");
    engine::SqlitePreferences stored(data / "preferences" / "preferences.db");
    for (const auto& [key, value] : prefs) stored.SetInt(key, value);
  }
  // "DUMP name" becomes a dump to name.json, "SHOT name" a screenshot to name.png.
  test::BinaryRun Run(const std::string& script, const std::string& flags = {}) {
    scratch.Write("run.txt", test::ExpandScript(script, scratch.path));
    // The data folder belongs to the Phone, so a second Run on the same object would start from
    // what the first one stored. Tests that need a clean start make a new Phone.
    return test::BinaryRun::Of("--headless --seed 1 --platform android --data-dir '" + data.string() + "' " + flags +
                               " --script '" + (scratch.path / "run.txt").string() + "'");
  }
  nlohmann::json Dump(const std::string& name) const { return nlohmann::json::parse(scratch.Read(name + ".json")); }
  std::string Shot(const std::string& name) const { return (scratch.path / (name + ".png")).string(); }
};

// Copies the matching entries in dump order, so the result can be read as a timeline. The clip
// names differ from one another, so no sound is added twice.
std::vector<nlohmann::json> CoinSounds(const nlohmann::json& dump) {
  std::vector<nlohmann::json> sounds;
  for (const auto& sound : dump["sounds"])
    for (const char* clip : kCoinClips)
      if (sound["clip"] == clip) sounds.push_back(sound);
  return sounds;
}

// Returns the first object whose path ends with the given text, or nullptr. A leading slash in the
// text, as in "/_play", forces a whole name to match. The pointer leads into `dump` and is valid
// only while that dump lives; with a temporary dump it may only be used inside the same
// expression.
const nlohmann::json* Object(const nlohmann::json& dump, const std::string& pathEnd) {
  for (const auto& object : dump["objects"]) {
    const std::string path = object["path"];
    if (path.ends_with(pathEnd)) return &object;
  }
  return nullptr;
}

std::string Counter(const nlohmann::json& dump) {
  if (!dump["prefs"].contains(kCounter)) return "<none>";
  const auto& value = dump["prefs"][kCounter];
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Checks one whole throw pressed at `pressedAt`: clicks through the rise,
// the top, the landing, in that order and nothing else.
void ExpectOneThrow(const nlohmann::json& dump, double pressedAt) {
  const std::vector<nlohmann::json> sounds = CoinSounds(dump);
  // The least is four clicks, the top and the landing. This also keeps the subtraction below from
  // wrapping. A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_GE(sounds.size(), 6u) << dump["sounds"].dump();
  // The last two sounds are the top and the landing, the rest are clicks. With 7 sounds, 0 to 4
  // are clicks, 5 is the top and 6 the landing.
  const std::size_t clicks = sounds.size() - 2;
  EXPECT_GE(clicks, 4u);
  EXPECT_LE(clicks, 6u);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const auto& s = sounds[i];
    const std::string expected = i < clicks ? "Sound_coin_1" : i == clicks ? "record_2" : "Sound_coin_2";
    EXPECT_EQ(s["clip"], expected) << "sound " << i;
    EXPECT_EQ(s["group"], "SFX");
    EXPECT_NEAR(s["volume"].get<double>(), i < clicks ? 0.3 : i == clicks ? 0.15 : 0.7, 1e-6);
    EXPECT_NEAR(s["position"].get<double>(), i == clicks + 1 ? 0.2 : 0.0, 1e-6);
    if (i > 0) {
      EXPECT_GT(s["t"].get<double>(), sounds[i - 1]["t"].get<double>());
    }
  }
  EXPECT_NEAR(sounds.front()["t"].get<double>(), pressedAt, 0.05) << "the first click comes with the press";
  // The time from the press to the sound at the top. For a press at 1.0 and a rise of 0.9, the top
  // comes at 1.9 and the landing is expected at 2.8.
  const double rise = sounds[clicks]["t"].get<double>() - pressedAt;
  EXPECT_GE(rise, 0.7 - 0.05);
  EXPECT_LE(rise, 1.1 + 0.05);
  EXPECT_NEAR(sounds.back()["t"].get<double>() - pressedAt, 2 * rise, 0.05) << "the fall takes as long as the rise";
  ASSERT_EQ(dump["vibrations"].size(), 1u);
  EXPECT_EQ(dump["vibrations"][0]["ms"], 30);
  // The single vibration has to fall on the landing sound itself, not merely near it.
  EXPECT_NEAR(dump["vibrations"][0]["t"].get<double>(), sounds.back()["t"].get<double>(), 1e-6);
}

TEST(CoinScenario, AThrowClicksRingsAndVibratesOnceAndIsCounted) {
  Phone phone;
  // The dump "before" and the tap share the time 1; lines with equal times run in the order
  // written, so the dump still sees no throw. The slowest throw lands at about 1 + 2 * 1.1 = 3.2,
  // before the dump at 4.
  const auto run = phone.Run("0.5 tap _coinButton\n1 DUMP before\n1 tap " + std::string(kPlay) +
                             "\n1.3 DUMP flying\n4 DUMP after\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json before = phone.Dump("before"), flying = phone.Dump("flying"), after = phone.Dump("after");
  EXPECT_EQ(Counter(before), "<none>");
  EXPECT_EQ(Counter(flying), "1") << "counted as the throw starts";
  // The default is the opposite of the expected value, here and in the checks like it, so a dump
  // without the field fails instead of passing by accident.
  EXPECT_EQ(Object(flying, "/_play")->value("interactable", true), false);
  ExpectOneThrow(after, 1.0);
  EXPECT_EQ(Counter(after), "1");
  EXPECT_EQ(Object(after, "/_play")->value("interactable", false), true);
  EXPECT_EQ(Object(after, "/Coin/_effectComplete")->value("active", false), true) << "the landing effect shows";
}

TEST(CoinScenario, ASecondPressDuringTheThrowDoesNothing) {
  Phone phone;
  const std::string play = kPlay;
  // With a rise of 0.7 to 1.1 the top comes between 1.7 and 2.1 and the landing between 2.4 and
  // 3.2. The extra presses at 1.3 and 2.2 therefore hit the rise and the fall.
  const auto run = phone.Run("0.5 tap _coinButton\n1 tap " + play + "\n1.3 tap " + play + "\n2.2 tap " + play +
                             "\n4 DUMP after\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json after = phone.Dump("after");
  // A second throw would show here as extra coin sounds or another vibration, and below as a count
  // of 2.
  ExpectOneThrow(after, 1.0);
  EXPECT_EQ(Counter(after), "1");
}

TEST(CoinScenario, LeavingMidThrowLetsNothingOfItReachTheUser) {
  for (const char* leaveAt : {"1.3", "2.2"}) {  // rising; falling
    Phone phone;
    const auto run = phone.Run("0.5 tap _coinButton\n1 tap " + std::string(kPlay) + "\n" + leaveAt +
                               " tap _ballButton\n4 DUMP left\n4.5 tap _coinButton\n5 DUMP back\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json left = phone.Dump("left"), back = phone.Dump("back");
    for (const auto& sound : CoinSounds(left)) {
      EXPECT_NE(sound["clip"], "Sound_coin_2") << "left at " << leaveAt;
      // The dump is taken at 4, after the latest possible landing, so any sound the throw still
      // had to make would be in the list with a time past the leave.
      EXPECT_LT(sound["t"].get<double>(), std::stod(leaveAt) + 1e-6) << sound.dump();
    }
    EXPECT_TRUE(left["vibrations"].empty()) << left["vibrations"].dump();
    EXPECT_EQ(Object(left, "CoinGame"), nullptr) << "the coin went with the tool";
    EXPECT_EQ(Object(left, "CoinSparks"), nullptr);
    EXPECT_EQ(Object(back, "/_play")->value("interactable", false), true) << "a fresh coin, ready to throw";
    // The throw was counted when it started; leaving does not take it back, and coming back does
    // not add one.
    EXPECT_EQ(Counter(back), "1");
  }
}

// ExpectOneThrow cannot be used here, as it needs the sounds. The vibration, the landing effect
// and the button being free again show that the throw ran to its end.
TEST(CoinScenario, WithSoundsOffTheCoinStillLandsAndVibrates) {
  Phone phone({{"SoundPlayer_enabled", 0}});
  const auto run = phone.Run("0.5 tap _coinButton\n1 tap " + std::string(kPlay) + "\n4 DUMP after\n");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json after = phone.Dump("after");
  EXPECT_TRUE(CoinSounds(after).empty()) << after["sounds"].dump();
  ASSERT_EQ(after["vibrations"].size(), 1u);
  EXPECT_EQ(after["vibrations"][0]["ms"], 30);
  EXPECT_EQ(Object(after, "/_play")->value("interactable", false), true);
  EXPECT_EQ(Object(after, "/Coin/_effectComplete")->value("active", false), true);
}

TEST(CoinScenario, ALookAppliedInTheCoinSettingsDressesTheCoinAtOnce) {
  Phone phone;
  // Brevanto, then the next look (Star), applied from its card.
  const auto run = phone.Run(
      "0.5 tap _coinButton\n1 SHOT brevanto\n1 tap CoinManagerDialog/_settingsButton\n1.5 tap "
      "CoinSettingsDialog/**/_rightButton\n3 tap CoinSettingsDialog/**/_actionButton\n3.2 DUMP applied\n3.3 tap "
      "CoinSettingsDialog/**/_closeButton_2\n3.8 SHOT star\n3.8 DUMP closed\n",
      "--screenshot-size 540x960");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // This dump is taken at 3.2, before the dialog is closed at 3.3, so the look is stored by the
  // apply tap and not by closing.
  EXPECT_EQ(phone.Dump("applied")["prefs"]["CoinsUtils.THEME_"], "Coin_Star");
  EXPECT_EQ(Object(phone.Dump("closed"), "CoinSettingsDialog"), nullptr);
  const test::ShotPicture brevanto(phone.Shot("brevanto")), star(phone.Shot("star"));
  ASSERT_TRUE(brevanto.ok() && star.ok());
  // Across the face, seven tenths out from the middle, clear of the star's
  // arms: Brevanto's gold ring, Star's blue field.
  for (const float x : {-0.95f, 0.95f}) {
    // Two points mirrored about the middle, so a match on one side alone is not enough. The checks
    // compare red (0) with blue (2) by a margin of 40 instead of exact colours, which leaves room
    // for shading.
    const auto gold = brevanto.AroundWorld(x, -2.05f);
    const auto blue = star.AroundWorld(x, -2.05f);
    EXPECT_GT(gold[0], gold[2] + 40) << "gold at x " << x;
    EXPECT_GT(blue[2], blue[0] + 40) << "blue at x " << x;
  }
}

}  // namespace
