#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ball/AnswerElementContent.hpp"
#include "app/localisation/Term.hpp"

namespace app {

// An ordered answer set the ball draws from. The app keeps two: the live set
// (stored in "/answers.txt") and the read-only built-in defaults.
class BallAnswerSetup {
 public:
  // What a draw gives when no answer is switched on: a term the ball shows
  // translated, pointing the user to the settings.
  static constexpr const char* kNoActiveAnswer = Term("ball_no_active_answer");
  static const std::array<const char*, 19> kBuiltInAnswerKeys;
  static bool IsBuiltInAnswerKey(std::string_view text);

  BallAnswerSetup() = default;
  explicit BallAnswerSetup(std::vector<AnswerElementContent> answers) : _answers(std::move(answers)) {}

  // A uniform draw among the switched-on answers, with the engine's random source.
  std::string LoadAnswer() const;

  std::vector<AnswerElementContent>& GetAnswersContent() { return _answers; }
  const std::vector<AnswerElementContent>& GetAnswersContent() const { return _answers; }
  void AddNewAnswer(const std::string& newAnswer);
  // Indices are positions in the list; one outside it is logged and changes
  // nothing (reads give an empty text and false).
  std::string GetAnswerText(int id) const;
  bool GetAnswerActive(int id) const;
  void SetActiveRow(int id, bool value);
  void DeleteRow(int id);
  void SetDefault(const std::vector<AnswerElementContent>& defaultAnswers);

  template <typename V>
  void VisitFields(V& v) {
    v("_answers", _answers);
  }

 private:
  bool InRange(int id, const char* operation) const;

  std::vector<AnswerElementContent> _answers;
};

}  // namespace app
