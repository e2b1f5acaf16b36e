#pragma once
#include <cstdint>

namespace app {

class BallAnswerSetup;

// The answers file and the first-visit flag of the ball tool.
class BallUtils {
 public:
  static constexpr const char* kVisitsKey = "BallUtils.VISITS";
  static constexpr const char* kAnswersFile = "/answers.txt";

  static std::int32_t GetBallVisits();
  // Marks the tool as visited: the flag becomes 1, it does not count.
  static void AppendBallVisits();
  static void SaveChanges(const BallAnswerSetup& setup);
  static void LoadSetup(BallAnswerSetup& setup);

  // Each time the ball dialog initialises: the file into the live set, or on
  // the very first opening the defaults into the live set and into the file.
  static void OpenAnswerSet(BallAnswerSetup& live, const BallAnswerSetup& defaults);
};

}  // namespace app
