#pragma once

namespace engine {
class Scene;
}

namespace app {

// The templates of the ball settings: the dialog with its main page and its
// page of all answers, and the answer row that page is made of.
class BallSettingsTemplate {
 public:
  static constexpr const char* kDialog = "BallSettingsDialog";
  static constexpr const char* kAnswerRow = "AnswerRow";
  static constexpr const char* kActiveSprite = "ui/answer_on.svg";
  static constexpr const char* kUnActiveSprite = "ui/answer_off.svg";
  // Characters an answer may hold: a sentence, not a page.
  static constexpr int kAnswerLimit = 100;

  static void Register(engine::Scene& scene);
};

}  // namespace app
