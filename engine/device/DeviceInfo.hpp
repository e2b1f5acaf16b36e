#pragma once
#include <string>
#include <string_view>

#include "engine/device/PlatformKind.hpp"

namespace engine {

// Facts about the device the app runs on.
struct DeviceInfo {
  std::string model;
  std::string osDescription;
  std::string appVersion;
  PlatformKind platform = PlatformKind::Desktop;
  std::string language = "English";  // the system language by its English name
  // Height in pixels of the band at the top of the screen that a notch or a
  // status bar covers (0 where the platform reports none).
  float safeAreaTopInset = 0;
  // The desktop asks apps to keep motion down (its animations are off);
  // false where the platform says nothing.
  bool prefersReducedMotion = false;

  // What this machine reports about itself (model, OS, version of the build).
  static DeviceInfo Detect();

  // The English name of an ISO 639 language code ("ru", "pt-BR", "de_AT"), or
  // "English" for codes it does not know.
  static std::string LanguageName(std::string_view localeCode);
};

}  // namespace engine
