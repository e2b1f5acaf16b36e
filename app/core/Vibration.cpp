#include "app/core/Vibration.hpp"

#include "engine/core/Engine.hpp"

namespace app {

void Vibration::Vibrate(int milliseconds) {
  engine::Engine& e = engine::Engine::Current();
  // Anything but exactly "on" is off, including values the app never writes.
  const float setting = e.preferences().GetFloat(KEY_VIBRO, VIBRO_ON);
  if (!engine::IsPhone(e.device().platform) || setting != VIBRO_ON) return;
  e.vibrator().Vibrate(milliseconds);
}

}  // namespace app
