#pragma once
#include "engine/device/UrlOpener.hpp"

namespace engine {

// Opens URLs with SDL_OpenURL (the system's handler, no shell involved).
class SdlUrlOpener final : public UrlOpener {
 public:
  void OpenURL(const std::string& url) override;
};

}  // namespace engine
