/*
 * Passes 32-bit integers and strings straight to the engine's preferences and builds 64-bit
 * integers on top of the string entries. SetLong writes through SetString and GetLong parses what
 * GetString returns, so a long and a string under one key are the same entry.
 */
#include "app/core/SimpleDataHandler.hpp"

#include <charconv>

#include "engine/core/Engine.hpp"

namespace app {
namespace {

// A fixed list does not depend on the locale and, unlike std::isspace, is well defined for a
// negative char.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::int32_t SimpleDataHandler::GetInt(const std::string& key) const { return engine().preferences().GetInt(key, 0); }

void SimpleDataHandler::SetInt(const std::string& key, std::int32_t value) { engine().preferences().SetInt(key, value); }

std::string SimpleDataHandler::GetString(const std::string& key) const {
  return engine().preferences().GetString(key, "");
}

void SimpleDataHandler::SetString(const std::string& key, const std::string& value) {
  engine().preferences().SetString(key, value);
}

std::optional<std::int64_t> SimpleDataHandler::ParseLong(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but not a plus, so the plus is removed beforehand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the parse to reach the end rejects "12x" and "1.5", which would otherwise read as 12
  // and 1. A number outside 64 bits sets the error and is rejected too.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int64_t SimpleDataHandler::GetLong(const std::string& key) const {
  return ParseLong(GetString(key)).value_or(0);
}

void SimpleDataHandler::SetLong(const std::string& key, std::int64_t value) { SetString(key, std::to_string(value)); }

// At the upper limit, adding 1 to 9223372036854775807 stores and returns -9223372036854775808.
std::int64_t SimpleDataHandler::AppendLong(const std::string& key, std::int64_t value) {
  // Wraps like two's complement instead of overflowing into undefined behaviour.
  const auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(GetLong(key)) + static_cast<std::uint64_t>(value));
  SetLong(key, sum);
  return sum;
}

}  // namespace app
