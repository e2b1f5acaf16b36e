/*
 * Puts a translated term on the object's text field each time the term, a parameter or the
 * interface language changes. The work all meets in OnLocalize, which translates, fills the
 * parameter places and sets the text. The language signal is connected only between OnEnable and
 * OnDisable, and enabling refreshes at once to catch a switch missed while disabled.
 */
#include "engine/i18n/Localize.hpp"

#include "engine/core/Engine.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void Localize::SetTerm(std::string term) {
  term_ = std::move(term);
  OnLocalize();
}

void Localize::SetParameterValue(const std::string& name, std::string value, bool refresh) {
  parameters_[name] = std::move(value);
  if (refresh) OnLocalize();
}

void Localize::OnLocalize() {
  if (term_.empty()) return;  // a field without a term keeps what it shows
  Text* field = gameObject()->GetComponent<Text>();
  if (!field) return;
  std::string text = engine().Subsystem<Localization>().Translate(term_);
  for (const auto& [name, value] : parameters_) {
    const std::string place = "{[" + name + "]}";
    // The search resumes after the inserted value, so a value holding its own place, such as
    // "{[N]}" for N, cannot loop forever.
    for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at + value.size()))
      text.replace(at, place.size(), value);
  }
  field->SetText(std::move(text));
}

void Localize::OnEnable() {
  auto& localization = engine().Subsystem<Localization>();
  languageConnection_ = localization.languageChanged.Connect(this, &Localize::OnLocalize);
  OnLocalize();
}

void Localize::OnDisable() {
  if (auto* localization = engine().FindSubsystem<Localization>()) localization->languageChanged.Disconnect(languageConnection_);
  languageConnection_ = 0;
}

}  // namespace engine
