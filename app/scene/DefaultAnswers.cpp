/*
 * Builds a fresh answer set by value from the built-in keys, keeping their order.
 */
#include "app/scene/DefaultAnswers.hpp"

namespace app {

BallAnswerSetup DefaultAnswers() {
  std::vector<AnswerElementContent> answers;
  for (const char* key : BallAnswerSetup::kBuiltInAnswerKeys) answers.emplace_back(key, true);
  return BallAnswerSetup(std::move(answers));
}

}  // namespace app
