/*
 * Methods sit in a map keyed by class and method name; CallStatic looks one up, runs it and turns
 * a missing or throwing method into false.
 */
#include "engine/device/NativeCalls.hpp"

#include <exception>

#include "engine/base/Log.hpp"

namespace engine {

void NativeCalls::Register(std::string className, std::string method, std::function<void()> function) {
  methods_[{std::move(className), std::move(method)}] = std::move(function);
}

bool NativeCalls::CallStatic(const std::string& className, const std::string& method) {
  const std::string name = className + "." + method;
  // Recorded before the lookup, so failed calls are listed too.
  calls_.push_back(name);
  const auto it = methods_.find({className, method});
  // An empty std::function counts as missing, since calling it would throw.
  if (it == methods_.end() || !it->second) {
    Log::Debug("[NativeCalls] " + name + " is not available on this platform");
    return false;
  }
  try {
    it->second();
    return true;
  } catch (const std::exception& error) {
    Log::Error("[NativeCalls] " + name + " failed: " + error.what());
  } catch (...) {
    Log::Error("[NativeCalls] " + name + " failed");
  }
  return false;
}

}  // namespace engine
