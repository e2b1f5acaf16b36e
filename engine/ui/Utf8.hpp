#pragma once
#include <string>
#include <vector>

namespace engine {

// Just enough UTF-8 for text fields: split into code points and back. Bytes
// that are not valid UTF-8 are dropped.
class Utf8 {
 public:
  static std::vector<char32_t> Decode(const std::string& text);
  static std::string Encode(const std::vector<char32_t>& codePoints);
  static std::string Encode(char32_t codePoint);
};

}  // namespace engine
