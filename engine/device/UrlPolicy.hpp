#pragma once
#include <string>
#include <string_view>

namespace engine {

// Which URLs the app may hand to the system: http, https and mailto only, and
// nothing with control characters or spaces that a handler could misread.
class UrlPolicy {
 public:
  static bool IsAllowed(std::string_view url);
  // The URL with control characters shown as \xNN, safe to put in a log line.
  static std::string ForLog(std::string_view url);
};

}  // namespace engine
