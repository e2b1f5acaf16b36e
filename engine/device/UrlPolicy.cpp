/*
 * IsAllowed judges the raw text without decoding it, and ForLog makes a URL printable.
 */
#include "engine/device/UrlPolicy.hpp"

#include <array>
#include <cstdio>

namespace engine {

bool UrlPolicy::IsAllowed(std::string_view url) {
  for (const char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be refused as control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  for (const char c : url.substr(0, colon)) scheme += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "mailto"};
  // Something must follow the colon: "mailto:" has size 7 and its colon at 6, and 7 > 7 is false.
  for (const auto allowed : kSchemes)
    if (scheme == allowed) return url.size() > colon + 1;
  return false;
}

std::string UrlPolicy::ForLog(std::string_view url) {
  std::string text;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Room for four characters and the final null: a newline becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace engine
