#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Lines of a text broken where Unicode allows a line to end (UAX #14, through
// ICU), filled greedily up to a width. "\n" always ends a line.
class LineBreaker {
 public:
  using WidthOf = std::function<float(std::string_view line)>;

  struct Result {
    std::vector<std::string> lines;
    // A piece between two break opportunities was wider than the width on
    // its own and had to be cut between characters.
    bool cutInsideWord = false;
  };

  // `maxWidth` <= 0 breaks at "\n" only. Lines carry no trailing spaces.
  static Result Wrap(std::string_view text, float maxWidth, const WidthOf& widthOf);
};

}  // namespace engine
