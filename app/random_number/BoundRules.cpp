#include "app/random_number/BoundRules.hpp"

#include <charconv>

namespace app {
namespace {

// Characters, not bytes: a field of another content type may hold more than digits.
int CodePoints(const std::string& text) {
  int count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace

std::optional<std::string> BoundRules::Replacement(const std::string& arg) {
  if (arg.empty()) return std::nullopt;
  const bool minus = arg.find('-') != std::string::npos;
  const int limit = minus ? kMaxLengthWithMinus : kMaxLength;
  if (CodePoints(arg) <= limit) return std::nullopt;
  return std::string(minus ? "-" : "") + kReplacement;
}

std::optional<int> BoundRules::Parse(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a leading minus and nothing else: no plus, no spaces.
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace app
