/*
 * Checks the mail link that carries device details to support, the percent-encoding it relies on,
 * and the links read from the configuration.
 */
#include <gtest/gtest.h>

#include "app/settings/SettingsLinks.hpp"
#include "app/settings/SupportMailLink.hpp"
#include "engine/core/Engine.hpp"

namespace {

using app::SupportMailLink;

// The fixed template already holds its own escapes, and only the device facts are encoded into it,
// so "#1" becomes "%231". The last flag picks the closing word: true gives adid, false idfa.
TEST(SupportMailLink, KeepsEveryFixedPieceAndEncodesTheDeviceFacts) {
  const SupportMailLink::Device device{"Pixel 7", "Linux 6.1.0-18-amd64 #1 SMP Debian", "1.2.0", true};
  EXPECT_EQ(SupportMailLink::Build("help@example.org", device),
            "mailto:help@example.org?subject=Orbalis&body=%0D%0A%0D%0A%0D%0A%0D%0A%20Device:%20Pixel%207"
            ",%20%0D%0A%20OS%20version:%20Linux%206.1.0-18-amd64%20%231%20SMP%20Debian"
            ",%20%0D%0A%20App%20version:%201.2.0,%20%0D%0A%20adid");
  EXPECT_TRUE(SupportMailLink::Build("a@b", {"m", "o", "v", false}).ends_with("%0D%0A%20idfa"));
}

TEST(SupportMailLink, CharactersThatWouldCutOrSplitTheLinkAreEncoded) {
  // Encoding works byte by byte on UTF-8, so one Cyrillic letter gives two escapes. The percent
  // sign is escaped too, or "100%" would read as the start of an escape. Letters, digits and - _ .
  // ~ pass unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"#1 SMP", "%231%20SMP"}, {"a&b=c?d", "a%26b%3Dc%3Fd"}, {"100%", "100%25"},
      {"Redmi Note 8 Pro", "Redmi%20Note%208%20Pro"}, {"Ёлка", "%D0%81%D0%BB%D0%BA%D0%B0"}, {"a-b_c.d~e", "a-b_c.d~e"}};
  for (const auto& [raw, encoded] : cases) EXPECT_EQ(SupportMailLink::PercentEncode(raw), encoded) << raw;
}

TEST(SettingsLinks, TheShippedConfigurationIsRead) {
  engine::Engine engine;
  const app::SettingsLinks links = app::SettingsLinks::Load();
  EXPECT_EQ(links.SUPPORT_MAIL, "support@orbalis.app");
  for (const std::string* url : {&links.VK_URL, &links.INSTAGRAM_URL, &links.YOUTUBE_URL, &links.FACEBOOK_URL,
                                 &links.POLICY_URL})
    EXPECT_TRUE(url->starts_with("https://")) << *url;
}

}  // namespace
