#pragma once
#include <string>
#include <string_view>

namespace app {

// The mailto link of the settings' "contact us": subject Orbalis and a body
// that carries the device, the system and the app version.
class SupportMailLink {
 public:
  struct Device {
    std::string model;
    std::string osDescription;
    std::string appVersion;
    bool isAndroid = false;
  };

  static std::string Build(std::string_view address, const Device& device);

  // RFC 3986 percent-encoding: everything but unreserved characters. A "#",
  // "&" or "?" in a system description would otherwise end or split the link.
  static std::string PercentEncode(std::string_view text);
};

}  // namespace app
