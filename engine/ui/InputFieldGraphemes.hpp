#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// User-perceived characters (extended grapheme clusters) of UTF-8 text: a
// letter with its accents, a flag, a family emoji each count once, which is
// what a field's character limit promises the person typing.
class InputFieldGraphemes {
 public:
  // The byte offset where each cluster ends, in order; the last is the size.
  static std::vector<std::size_t> Ends(const std::string& utf8);
  static int Count(const std::string& utf8);
};

}  // namespace engine
