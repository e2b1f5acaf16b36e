#pragma once
#include <string_view>

#include "engine/base/Log.hpp"

namespace engine_test {

// Clears the engine log on construction and answers what was logged since.
class LogSpy {
 public:
  LogSpy() { engine::Log::Clear(); }

  bool Has(engine::LogLevel level, std::string_view fragment) const {
    for (const auto& entry : engine::Log::Entries())
      if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    return false;
  }
  bool HasAtLeast(engine::LogLevel level) const {
    for (const auto& entry : engine::Log::Entries())
      if (entry.level >= level) return true;
    return false;
  }
};

}  // namespace engine_test
