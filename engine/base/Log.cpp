/*
 * Keeps one process-wide log. Write stamps a line with the current time source, stores it, then
 * echoes it to stderr if its level reaches the minimum. Write and Clear hold the same mutex while
 * they change the entries.
 */
#include "engine/base/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Art made on worker threads may warn: lines are written one at a time.
struct LogState {
  std::mutex writing;
  std::function<double()> now;
  LogLevel echoLevel = LogLevel::Info;
  std::vector<LogEntry> entries;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "debug";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  const std::lock_guard<std::mutex> lock(state.writing);
  // The clock runs with the mutex held, so a time source must not log: the mutex is not recursive.
  const double time = state.now ? state.now() : 0.0;
  state.entries.push_back({time, level, std::string(text)});
  if (level >= state.echoLevel) {
    // The view may lack a terminator, so its length bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetTimeSource(std::function<double()> now) { State().now = std::move(now); }
void Log::SetEchoLevel(LogLevel minimum) { State().echoLevel = minimum; }
const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() {
  const std::lock_guard<std::mutex> lock(State().writing);
  State().entries.clear();
}

}  // namespace engine
