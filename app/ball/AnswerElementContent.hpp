#pragma once
#include <string>

namespace app {

// One answer of the ball: a built-in answer key or the user's own text, and
// whether it takes part in the draw.
struct AnswerElementContent {
  std::string Text;
  bool Active = true;

  AnswerElementContent() = default;
  explicit AnswerElementContent(std::string text, bool active = true) : Text(std::move(text)), Active(active) {}

  bool operator==(const AnswerElementContent&) const = default;

  template <typename V>
  void VisitFields(V& v) {
    v("Text", Text);
    v("Active", Active);
  }
};

}  // namespace app
