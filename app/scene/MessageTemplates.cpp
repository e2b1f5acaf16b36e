/*
 * Supplies the message dialog, the toast and the progress overlay as named templates. Register
 * stores the three builder functions, and each builder makes its widgets under the parent it is
 * given and returns the root. The dialog and toast builders also fill in the references of their
 * controlling component and leave the root inactive, so whoever uses them must activate it. The
 * progress overlay has no such component and stays active.
 */
#include "app/scene/MessageTemplates.hpp"

#include "app/dialogs/ThreeButtonDialog.hpp"
#include "app/dialogs/Toast.hpp"
#include "app/localisation/LocalizedText.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "app/view/RotateAnim.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

const engine::Color kInk = engine::Color::Bytes(33, 35, 52);
const engine::Color kCard = engine::Color::Bytes(248, 248, 252);
const engine::Color kAccent = engine::Color::Bytes(92, 84, 220);
const engine::Color kDim = engine::Color(0, 0, 0, 0.55f);

// `x` is measured from the card's centre. The three callers use -290, 0 and 290 with a width of
// 250, which leaves 40 units between buttons and 35 to the edges of the 900-wide card. The label
// ignores taps so that they reach the button beneath it.
engine::Button* AnswerButton(UiBuilder& ui, engine::GameObject* parent, const char* name, float x, const char* labelKey) {
  engine::GameObject* object = ui.Rect(parent, name, {0.5f, 0.5f}, {x, -210}, {250, 120});
  ui.Image(object, kAccent);
  engine::Button* button = ui.Button(object);
  engine::GameObject* label = ui.Stretch(object, "Label");
  ui.Label(label, 42, engine::Color::White())->raycastTarget = false;
  label->AddComponent<LocalizedText>(labelKey);
  return button;
}

engine::GameObject* BuildThreeButtonDialog(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  engine::GameObject* root = ui.Stretch(parent, "ThreeButtonDialog");
  auto* dialog = root->AddComponent<ThreeButtonDialog>();

  // Created before the card, so the card lies over it and only taps outside the card land on this
  // button.
  engine::GameObject* area = ui.Stretch(root, "_hideDialogButtonArea");
  ui.Image(area, kDim);
  dialog->_hideDialogButtonArea = engine::Ref<engine::Button>(ui.Button(area));

  engine::GameObject* card = ui.Rect(root, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 640});
  // Uses the menu bar's own constant, so a change of the bar's height carries over to the card.
  card->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  ui.Image(card, kCard);
  engine::GameObject* title = ui.Rect(card, "_txtTitle", {0.5f, 0.5f}, {0, 225}, {820, 110});
  ui.Label(title, 56, kInk);
  // The title and the message get no key here, unlike the answer buttons with their fixed ones:
  // their text has to be set for each message.
  dialog->_txtTitle = engine::Ref<LocalizedText>(title->AddComponent<LocalizedText>());
  engine::GameObject* message = ui.Rect(card, "_txtMessage", {0.5f, 0.5f}, {0, 40}, {820, 250});
  engine::Text* messageText = ui.Label(message, 44, kInk);
  messageText->bestFit = true;
  messageText->wrap = true;  // a question of a sentence or two reads large on several lines
  dialog->_txtMessage = engine::Ref<LocalizedText>(message->AddComponent<LocalizedText>());

  dialog->_negativeButton = engine::Ref<engine::Button>(AnswerButton(ui, card, "_negativeButton", -290, "dialog_no"));
  dialog->_neutralButton = engine::Ref<engine::Button>(AnswerButton(ui, card, "_neutralButton", 0, "dialog_ok"));
  dialog->_positiveButton = engine::Ref<engine::Button>(AnswerButton(ui, card, "_positiveButton", 290, "dialog_yes"));
  root->SetActive(false);
  return root;
}

engine::GameObject* BuildToast(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  engine::GameObject* root = ui.Rect(parent, "Toast", {0.5f, 0.5f}, {0, 0}, {820, 140});
  // Neither the plate nor its text takes taps, so a toast does not block what lies under it.
  ui.Image(root, engine::Color(0.1f, 0.1f, 0.14f, 0.92f))->raycastTarget = false;
  auto* toast = root->AddComponent<Toast>();
  engine::GameObject* text = ui.Stretch(root, "_messageText");
  ui.Label(text, 42, engine::Color::White())->raycastTarget = false;
  toast->_messageText = engine::Ref<engine::Localize>(text->AddComponent<engine::Localize>());
  root->SetActive(false);
  return root;
}

engine::GameObject* BuildProgressLayout(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  engine::GameObject* root = ui.Stretch(parent, "ProgressLayout");
  ui.Image(root, kDim);  // catches taps while something is in progress
  engine::GameObject* spinner = ui.Rect(root, "Spinner", {0.5f, 0.5f}, {0, 0}, {140, 140});
  engine::Image* ring = ui.Image(spinner, engine::Color::White());
  ring->type = engine::Image::Type::Filled;
  // A quarter is left unfilled, which makes the turning easy to see.
  ring->SetFillAmount(0.75f);
  spinner->AddComponent<RotateAnim>(-360.0f);
  // The root is not switched off, so the overlay covers its parent as soon as it is built.
  return root;
}

}  // namespace

// The names are the keys for finding the templates, so renaming one means changing its users too.
void MessageTemplates::Register(engine::Scene& scene) {
  scene.templates().Register("ThreeButtonDialog", BuildThreeButtonDialog);
  scene.templates().Register("Toast", BuildToast);
  scene.templates().Register("ProgressLayout", BuildProgressLayout);
}

}  // namespace app
