#pragma once
#include <string>
#include <vector>

#include "engine/device/UrlOpener.hpp"

namespace engine {

// Keeps the URLs instead of opening them (headless runs and tests). Refuses the
// same URLs as the real opener, so Urls() is what would have reached the system.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void OpenURL(const std::string& url) override;
  const std::vector<std::string>& Urls() const { return urls_; }

 private:
  std::vector<std::string> urls_;
};

}  // namespace engine
