#pragma once
#include <string>

namespace engine {

// Hands a URL (http, https, mailto) to the system; never through a shell.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace engine
