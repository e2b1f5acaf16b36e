/*
 * Keeps an ordered list of answers and draws one at random from those switched on. Answers are
 * addressed by position, and the methods that take an id go through InRange first, so an index
 * outside the list is logged instead of used. Changes stay in memory: nothing here writes to
 * storage.
 */
#include "app/ball/BallAnswerSetup.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Random.hpp"

namespace app {

const std::array<const char*, 19> BallAnswerSetup::kBuiltInAnswerKeys = {
    Term("answer_yes"),
    Term("answer_no"),
    Term("answer_sings"),
    Term("answer_not_clear"),
    Term("answer_later"),
    Term("answer_impossible"),
    Term("answer_concentrate"),
    Term("answer_think"),
    Term("answer_according"),
    Term("answer_indisputably"),
    Term("answer_predestined"),
    Term("answer_without_any_doubts"),
    Term("answer_can_sure"),
    Term("answer_highly_doubtful"),
    Term("answer_prospects"),
    Term("answer_my_answer_is_no"),
    Term("answer_better_not_to_tell"),
    Term("answer_i_think_so"),
    Term("answer_definitely_yes"),
};

bool BallAnswerSetup::IsBuiltInAnswerKey(std::string_view text) {
  return std::any_of(kBuiltInAnswerKeys.begin(), kBuiltInAnswerKeys.end(),
                     [&](const char* key) { return text == key; });
}

std::string BallAnswerSetup::LoadAnswer() const {
  std::vector<const AnswerElementContent*> active;
  for (const auto& answer : _answers)
    if (answer.Active) active.push_back(&answer);
  if (active.empty()) {
    engine::Log::Warning("[BallAnswerSetup] no answer is switched on");
    return kNoActiveAnswer;
  }
  // `r` indexes the filtered list, not `_answers`: with answers 0, 2 and 5 switched on, a draw of
  // 1 returns the text of answer 2.
  const int r = engine::Engine::Current().random().Range(0, static_cast<int>(active.size()));
  return active[static_cast<std::size_t>(r)]->Text;
}

// The new answer goes to the end and starts switched on; empty or repeated text is not filtered
// here.
void BallAnswerSetup::AddNewAnswer(const std::string& newAnswer) { _answers.emplace_back(newAnswer); }

bool BallAnswerSetup::InRange(int id, const char* operation) const {
  if (id >= 0 && static_cast<std::size_t>(id) < _answers.size()) return true;
  engine::Log::Error(std::string("[BallAnswerSetup] ") + operation + ": no answer at " + std::to_string(id) +
                     " (the set has " + std::to_string(_answers.size()) + ")");
  return false;
}

std::string BallAnswerSetup::GetAnswerText(int id) const {
  return InRange(id, "GetAnswerText") ? _answers[static_cast<std::size_t>(id)].Text : std::string();
}

bool BallAnswerSetup::GetAnswerActive(int id) const {
  return InRange(id, "GetAnswerActive") && _answers[static_cast<std::size_t>(id)].Active;
}

void BallAnswerSetup::SetActiveRow(int id, bool value) {
  if (InRange(id, "SetActiveRow")) _answers[static_cast<std::size_t>(id)].Active = value;
}

// Later answers move down one place: after 1 is deleted, the former 2 is found at 1, so ids held
// from before must be refreshed.
void BallAnswerSetup::DeleteRow(int id) {
  if (InRange(id, "DeleteRow")) _answers.erase(_answers.begin() + id);
}

void BallAnswerSetup::SetDefault(const std::vector<AnswerElementContent>& defaultAnswers) {
  _answers = defaultAnswers;  // element copies: the defaults stay untouched
}

}  // namespace app
