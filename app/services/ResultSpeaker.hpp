#pragma once
#include <string>

#include "app/core/Bundle.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Reads every tool's result aloud once it is shown, in the interface
// language, while "Speak results" is on. A tool with a voice switch of its
// own (the ball) speaks for itself.
class ResultSpeaker : public engine::Component {
 public:
  // "ru" → "ru-RU": the locale the voice is set to, as the ball sets it.
  static std::string SpeechLocale(const std::string& languageCode);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnResultShown(library::Bundle& bundle);
};

}  // namespace app
