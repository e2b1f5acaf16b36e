#pragma once
#include <map>
#include <string>

#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// Shows a term's translation on the text field of its object, and follows
// every change of the interface language at once. Named parameters fill
// "{[NAME]}" places in the translation.
class Localize : public Component {
 public:
  explicit Localize(std::string term = {}) : term_(std::move(term)) {}

  const std::string& term() const { return term_; }
  void SetTerm(std::string term);
  void SetParameterValue(const std::string& name, std::string value, bool refresh = true);
  // Puts the current translation on the text field now.
  void OnLocalize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string term_;
  std::map<std::string, std::string> parameters_;
  Signal<>::Connection languageConnection_ = 0;
};

}  // namespace engine
