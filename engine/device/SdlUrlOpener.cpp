/*
 * Checks the URL against UrlPolicy before SDL sees it. A refusal or an SDL failure ends in a
 * warning, and the caller is told nothing.
 */
#include "engine/device/SdlUrlOpener.hpp"

#include <SDL.h>

#include "engine/base/Log.hpp"
#include "engine/device/UrlPolicy.hpp"

namespace engine {

void SdlUrlOpener::OpenURL(const std::string& url) {
  if (!UrlPolicy::IsAllowed(url)) {
    Log::Warning("[UrlOpener] refused \"" + UrlPolicy::ForLog(url) + "\": only http, https and mailto links are opened");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("[UrlOpener] cannot open " + UrlPolicy::ForLog(url) + ": " + SDL_GetError());
}

}  // namespace engine
