#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/PlatformKind.hpp"

namespace engine {

// The command line of the app binary.
struct LaunchOptions {
  bool headless = false;
  bool showHelp = false;
  bool showVersion = false;
  std::optional<std::string> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> deviceLanguage;
  std::optional<std::string> micFile;
  bool noMic = false;
  std::optional<std::string> script;
  int screenshotWidth = 1080;
  int screenshotHeight = 1920;
  int safeAreaTop = 0;  // pixels a notch takes from the top, as a phone reports it
  PlatformKind platform = PlatformKind::Desktop;
  std::optional<std::string> scene;

  // Nothing, with the reason in `error`, for an unknown flag or a bad value.
  static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage(const std::string& program);
};

}  // namespace engine
