#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
  double time = 0;  // app time (scaled clock) when the line was written
  LogLevel level = LogLevel::Debug;
  std::string text;
};

// The engine's log: plain text lines at four levels. Lines go to stderr (from
// the minimum echo level up) and are kept in memory so automation can dump them.
class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // The clock that stamps lines; without one lines are stamped 0.
  static void SetTimeSource(std::function<double()> now);
  static void SetEchoLevel(LogLevel minimum);
  static const std::vector<LogEntry>& Entries();
  static void Clear();
};

}  // namespace engine
