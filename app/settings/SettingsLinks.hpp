#pragma once
#include <string>

namespace app {

// The addresses the settings dialog opens: the maker's pages, the privacy
// policy and the support mail. Read from "config/links.json"; a missing or
// broken file or member keeps the built-in value.
struct SettingsLinks {
  std::string VK_URL = "https://vk.com/orbalis";
  std::string INSTAGRAM_URL = "https://www.instagram.com/orbalis";
  std::string YOUTUBE_URL = "https://www.youtube.com/@orbalis";
  std::string FACEBOOK_URL = "https://www.facebook.com/orbalis";
  std::string POLICY_URL = "https://orbalis.app/privacy";
  std::string SUPPORT_MAIL = "support@orbalis.app";

  static SettingsLinks Load();
};

}  // namespace app
