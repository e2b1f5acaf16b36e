/*
 * Checks how platform names and locale codes are translated, and what Detect reports about the
 * running machine. LanguageName is tried on its own with a table of codes, then through Detect
 * with the locale variables of the environment changed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/device/DeviceInfo.hpp"
#include "engine/device/PlatformKind.hpp"
#include "tests/unit/storage/ScopedEnv.hpp"

namespace {

using engine::DeviceInfo;
using engine::PlatformKind;

TEST(DevicePlatformKind, NamesParseBackAndUnknownNamesDoNot) {
  for (const PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Android, PlatformKind::IOS})
    EXPECT_EQ(engine::ParsePlatformKind(engine::ToString(kind)), kind);
  EXPECT_EQ(engine::ToString(PlatformKind::IOS), "ios");
  EXPECT_EQ(engine::ParsePlatformKind("Android"), PlatformKind::Android);
  EXPECT_EQ(engine::ParsePlatformKind("iOS"), PlatformKind::IOS);
  // Letter case is ignored when parsing, but nothing else is: the trailing space in "android " is
  // enough for no result.
  for (const char* text : {"", "phone", "android ", "windows"})
    EXPECT_EQ(engine::ParsePlatformKind(text), std::nullopt) << text;
  EXPECT_FALSE(engine::IsPhone(PlatformKind::Desktop));
  EXPECT_TRUE(engine::IsPhone(PlatformKind::IOS));
}

TEST(DeviceLanguage, LocaleCodesMapToEnglishLanguageNames) {
  // Only the part before "-", "_" or "@" counts, in either letter case: "zh_CN.UTF-8" is matched
  // as "zh". An unknown code, an empty one and the "C" locale fall back to English.
  const std::pair<const char*, const char*> cases[] = {
      {"en", "English"},  {"ru", "Russian"},    {"de", "German"},    {"es", "Spanish"},
      {"fr", "French"},   {"pt", "Portuguese"}, {"pt-BR", "Portuguese"}, {"de_AT", "German"},
      {"RU", "Russian"},  {"ja", "Japanese"},   {"uk", "Ukrainian"}, {"zh_CN.UTF-8", "Chinese"},
      {"nb", "Norwegian"}, {"xx", "English"},   {"", "English"},     {"C", "English"},
      {"ru@latin", "Russian"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(DeviceInfo::LanguageName(code), name) << code;
}

TEST(DeviceInfoDetect, DescribesThisMachineAndBuild) {
  const DeviceInfo info = DeviceInfo::Detect();
  EXPECT_FALSE(info.model.empty());
  // The description must begin with SDL's platform name; the size check after it then proves that
  // something more follows.
  EXPECT_EQ(info.osDescription.rfind(SDL_GetPlatform(), 0), 0u) << info.osDescription;
  EXPECT_GT(info.osDescription.size(), std::string(SDL_GetPlatform()).size()) << "with the kernel release";
  EXPECT_EQ(info.appVersion, ORBALIS_VERSION);
  EXPECT_EQ(info.platform, PlatformKind::Desktop);
}

TEST(DeviceInfoDetect, TheLanguageFollowsTheSystemLocale) {
  struct Case {
    const char* lang;
    const char* name;
  };
  const Case cases[] = {{"ru_RU.UTF-8", "Russian"}, {"pt_BR.UTF-8", "Portuguese"}, {"C", "English"}};
  for (const auto& c : cases) {
    // LANGUAGE and LC_ALL outrank LANG in the usual locale rules, so values from the machine
    // running the test could hide the one under test. The guards live inside the loop, so each
    // case sets up its own environment.
    engine_test::ScopedEnv language("LANGUAGE", nullptr);
    engine_test::ScopedEnv all("LC_ALL", nullptr);
    engine_test::ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(DeviceInfo::Detect().language, c.name) << c.lang;
  }
}

}  // namespace
