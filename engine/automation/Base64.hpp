/*
 * Turns raw bytes into Base64 text, padded with '='.
 */
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
};

}  // namespace engine
