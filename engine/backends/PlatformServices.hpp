#pragma once
#include "engine/automation/LaunchOptions.hpp"

namespace engine {

class Engine;

// Plugs the platform services the launch options ask for into an engine:
// the data folder and its preferences, the random source, device facts, and
// either the real device services (window runs) or recording ones (headless).
// False (after logging why) when the data folder cannot be used at all.
bool ConfigurePlatformServices(Engine& engine, const LaunchOptions& options);

}  // namespace engine
