#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Named platform classes with static methods ("Class"."Method"), as the app's
// start-up expects to find them on a phone. A platform registers what it has;
// calling anything else does nothing, so desktop needs no special cases.
class NativeCalls {
 public:
  // Registers (or replaces) a method.
  void Register(std::string className, std::string method, std::function<void()> function);

  // Runs the method; false (with a debug line) when the platform has none, and
  // false (with an error line) when it threw.
  bool CallStatic(const std::string& className, const std::string& method);

  // Every call made, available or not, as "Class.Method" in call order.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  std::map<std::pair<std::string, std::string>, std::function<void()>> methods_;
  std::vector<std::string> calls_;
};

}  // namespace engine
