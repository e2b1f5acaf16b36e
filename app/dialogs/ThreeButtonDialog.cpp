/*
 * Fills in a dialog with up to three answers and reports which one was given. Start connects the
 * buttons to the click methods; each of those hands its own handler list to Answer, which runs the
 * handlers and then hides the dialog. The setters return the dialog so that calls can be chained,
 * and they skip a text or button whose reference is empty. Handlers stay in their list after an
 * answer until they are removed.
 */
#include "app/dialogs/ThreeButtonDialog.hpp"

#include "app/localisation/LocalizedText.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace app {
namespace {

// Enabled means shown here: the button's whole game object is switched on or off, not just its
// response to clicks.
void ShowButton(const engine::Ref<engine::Button>& button, bool enabled) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(enabled);
}

}  // namespace

void ThreeButtonDialog::Start() {
  Dialog::Start();
  // The member pointers name virtual methods, so a click reaches the override when a derived class
  // has one.
  auto bind = [this](engine::Button* button, void (ThreeButtonDialog::*answer)()) {
    if (button) button->onClick.Connect(this, answer);
  };
  bind(_positiveButton.get(), &ThreeButtonDialog::OnPositiveClicked);
  bind(_neutralButton.get(), &ThreeButtonDialog::OnNeutralClicked);
  bind(_negativeButton.get(), &ThreeButtonDialog::OnNegativeClicked);
}

ThreeButtonDialog& ThreeButtonDialog::SetTitle(const std::string& textKey) {
  if (auto* text = _txtTitle.get()) text->SetText(textKey);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetTitle(const std::string& textKey, std::vector<FormatArgument> args) {
  if (auto* text = _txtTitle.get()) text->SetText(textKey, std::move(args));
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetMessage(const std::string& textKey) {
  if (auto* text = _txtMessage.get()) text->SetText(textKey);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetMessage(const std::string& textKey, std::vector<FormatArgument> args) {
  if (auto* text = _txtMessage.get()) text->SetText(textKey, std::move(args));
  return *this;
}
// The delimiter comes first here, where the overloads above take the text key.
ThreeButtonDialog& ThreeButtonDialog::SetMessage(const std::string& delimiter, const std::vector<std::string>& textKeys) {
  if (auto* text = _txtMessage.get()) text->SetMultiText(delimiter, textKeys);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetMessage(const std::string& delimiter, std::vector<TextItem> textData) {
  if (auto* text = _txtMessage.get()) text->SetMultiText(delimiter, std::move(textData));
  return *this;
}

ThreeButtonDialog& ThreeButtonDialog::SetPositiveEnabled(bool enabled) {
  ShowButton(_positiveButton, enabled);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetNeutralEnabled(bool enabled) {
  ShowButton(_neutralButton, enabled);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::SetNegativeEnabled(bool enabled) {
  ShowButton(_negativeButton, enabled);
  return *this;
}

// Duplicates are kept: a handler added twice runs twice per answer. With A, B, A in the list,
// removing A once leaves A, B.
ThreeButtonDialog& ThreeButtonDialog::AddPositiveHandler(ActionHandler handler) {
  OnPositive.push_back(std::move(handler));
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::RemovePositiveHandler(const ActionHandler& handler) {
  RemoveLast(OnPositive, handler);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::AddNeutralHandler(ActionHandler handler) {
  OnNeutral.push_back(std::move(handler));
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::RemoveNeutralHandler(const ActionHandler& handler) {
  RemoveLast(OnNeutral, handler);
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::AddNegativeHandler(ActionHandler handler) {
  OnNegative.push_back(std::move(handler));
  return *this;
}
ThreeButtonDialog& ThreeButtonDialog::RemoveNegativeHandler(const ActionHandler& handler) {
  RemoveLast(OnNegative, handler);
  return *this;
}

ThreeButtonDialog& ThreeButtonDialog::RemoveHideArea() {
  DisableHideArea();
  return *this;
}

void ThreeButtonDialog::Answer(const char* logLine, const std::vector<ActionHandler>& handlers) {
  engine::Log::Debug(logLine);
  // Appending to the list being walked could move its storage under the loop. With the copy, a
  // handler removed during the round still runs in it, and one added waits for the next answer.
  const auto snapshot = handlers;  // a handler may change the lists
  for (const auto& handler : snapshot) handler();
  // Comes after the handlers, so a handler that shows this same dialog again is still followed by
  // this Hide.
  Hide();
}

// An override that does not call the base method skips both the handlers and the hiding.
void ThreeButtonDialog::OnPositiveClicked() { Answer("[CommonDialogController] OnPositiveClicked", OnPositive); }
void ThreeButtonDialog::OnNeutralClicked() { Answer("[CommonDialogController] OnNeutralClicked", OnNeutral); }
void ThreeButtonDialog::OnNegativeClicked() { Answer("[CommonDialogController] OnNegativeClicked", OnNegative); }

}  // namespace app
