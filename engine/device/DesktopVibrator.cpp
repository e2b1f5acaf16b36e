/*
 * Both calls return at once, whatever the duration asked for.
 */
#include "engine/device/DesktopVibrator.hpp"

namespace engine {

void DesktopVibrator::Initialize() {}

void DesktopVibrator::Vibrate(int /*milliseconds*/) {}

}  // namespace engine
