/*
 * Refused URLs are logged and left out of the list; allowed ones are kept unchanged, in call
 * order, duplicates included.
 */
#include "engine/device/RecordingUrlOpener.hpp"

#include "engine/base/Log.hpp"
#include "engine/device/UrlPolicy.hpp"

namespace engine {

void RecordingUrlOpener::OpenURL(const std::string& url) {
  if (!UrlPolicy::IsAllowed(url)) {
    Log::Warning("[UrlOpener] refused \"" + UrlPolicy::ForLog(url) + "\": only http, https and mailto links are opened");
    return;
  }
  urls_.push_back(url);
}

}  // namespace engine
