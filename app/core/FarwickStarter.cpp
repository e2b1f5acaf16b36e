#include "app/core/FarwickStarter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/device/NativeCalls.hpp"

namespace app {

void FarwickStarter::Init() {
  if (_initialized) return;
  _initialized = true;
  // No result is read and nothing waits for it.
  engine::Engine::Current().nativeCalls().CallStatic("AnrFarwick", "StartFarwick");
}

}  // namespace app
