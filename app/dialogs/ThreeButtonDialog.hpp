/*
 * Declares a dialog that is set up by chained calls and answers through three separate handler
 * lists. The lists are private, so callers change them only through the Add and Remove methods,
 * while the references to buttons and texts are open to be filled in from outside.
 */
#pragma once
#include <string>
#include <vector>

#include "app/dialogs/Dialog.hpp"
#include "app/localisation/TextItem.hpp"

namespace app {

class LocalizedText;

// A message dialog: a title, a message and up to three answers.
class ThreeButtonDialog : public Dialog {
 public:
  // Any of these references may be empty; the methods that use them check first.
  engine::Ref<engine::Button> _positiveButton;
  engine::Ref<engine::Button> _neutralButton;
  engine::Ref<engine::Button> _negativeButton;
  engine::Ref<LocalizedText> _txtTitle;
  engine::Ref<LocalizedText> _txtMessage;

  ThreeButtonDialog& SetTitle(const std::string& textKey);
  ThreeButtonDialog& SetTitle(const std::string& textKey, std::vector<FormatArgument> args);
  ThreeButtonDialog& SetMessage(const std::string& textKey);
  ThreeButtonDialog& SetMessage(const std::string& textKey, std::vector<FormatArgument> args);
  ThreeButtonDialog& SetMessage(const std::string& delimiter, const std::vector<std::string>& textKeys);
  ThreeButtonDialog& SetMessage(const std::string& delimiter, std::vector<TextItem> textData);

  ThreeButtonDialog& SetPositiveEnabled(bool enabled);
  ThreeButtonDialog& SetNeutralEnabled(bool enabled);
  ThreeButtonDialog& SetNegativeEnabled(bool enabled);

  ThreeButtonDialog& AddPositiveHandler(ActionHandler handler);
  ThreeButtonDialog& RemovePositiveHandler(const ActionHandler& handler);
  ThreeButtonDialog& AddNeutralHandler(ActionHandler handler);
  ThreeButtonDialog& RemoveNeutralHandler(const ActionHandler& handler);
  ThreeButtonDialog& AddNegativeHandler(ActionHandler handler);
  ThreeButtonDialog& RemoveNegativeHandler(const ActionHandler& handler);
  ThreeButtonDialog& RemoveHideArea();

  // Public, so code can give an answer without a click, with the same effect as one.
  virtual void OnPositiveClicked();
  virtual void OnNeutralClicked();
  virtual void OnNegativeClicked();

 protected:
  // An override has to call this one, or the buttons are never connected.
  void Start() override;

 private:
  // Takes one of the lists below by reference and copies it before running it.
  void Answer(const char* logLine, const std::vector<ActionHandler>& handlers);

  // Run in the order they were added.
  std::vector<ActionHandler> OnPositive;
  std::vector<ActionHandler> OnNeutral;
  std::vector<ActionHandler> OnNegative;
};

}  // namespace app
