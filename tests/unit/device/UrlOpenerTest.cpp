/*
 * Checks which URLs an opener accepts. Web and mail links are recorded exactly as given, with the
 * scheme in either letter case; the others are refused with a warning. The refused list goes
 * through both the recording opener and the SDL one.
 */
#include <gtest/gtest.h>

#include "engine/device/RecordingUrlOpener.hpp"
#include "engine/device/SdlUrlOpener.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using engine::LogLevel;

// Mostly near misses: no scheme, another scheme, a space or a line break inside. The explicit
// length 22 (20 characters, the zero byte and "x") keeps the zero byte in the string; without it
// the text would end there and become an ordinary web link.
const std::string kRefused[] = {
    "", "example.com", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com", "https",
    "https:", "xdg-open https://example.com", "https://example.com/a b", "https://example.com/\n; rm -rf ~",
    std::string("https://example.com/\0x", 22), " https://example.com", "httpsx://example.com",
};

TEST(DeviceUrlOpener, RecordsWebAndMailLinksInOrder) {
  engine::RecordingUrlOpener opener;
  opener.OpenURL("https://example.com/rate?app=orbalis&v=1");
  opener.OpenURL("mailto:support@example.com?subject=Orbalis%20feedback");
  opener.OpenURL("HTTP://EXAMPLE.COM");
  EXPECT_EQ(opener.Urls(), (std::vector<std::string>{"https://example.com/rate?app=orbalis&v=1",
                                                     "mailto:support@example.com?subject=Orbalis%20feedback",
                                                     "HTTP://EXAMPLE.COM"}));
}

TEST(DeviceUrlOpener, OtherUrlsAreRefusedAndLogged) {
  engine::RecordingUrlOpener recording;
  engine::SdlUrlOpener system;
  for (const std::string& url : kRefused) {
    engine_test::LogSpy log;
    recording.OpenURL(url);
    system.OpenURL(url);  // refused before SDL is reached, so nothing opens here
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[UrlOpener] refused")) << url;
    // One refused URL holds a line break, so a warning that quoted it raw would fail here.
    for (const auto& entry : engine::Log::Entries())
      EXPECT_EQ(entry.text.find('\n'), std::string::npos) << "a URL cannot forge log lines";
  }
  EXPECT_TRUE(recording.Urls().empty());
}

}  // namespace
