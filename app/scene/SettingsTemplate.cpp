/*
 * Builds the general settings dialog as an inactive tree and registers its builder. The controls
 * are placed from top to bottom on one panel: language, sound, vibration, social buttons, privacy,
 * support and two switches. References to the buttons, sliders and switches go into the fields of
 * SettingsManagerDialog, while captions and titles are only drawn. Only the backdrop comes from
 * SettingsCard; the panel and the buttons are made here with the same colours.
 */
#include "app/scene/SettingsTemplate.hpp"

#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/MainScreenLayout.hpp"
#include "app/scene/SettingsCard.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/settings/SettingsManagerDialog.hpp"
#include "app/view/DialogCardFitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

// The look of the other settings cards.
using W = BallSettingsWidgets;

// Makes a button whose label is either a term or fixed text. A term that is not empty wins and
// `plain` is then ignored; symbols and proper names pass an empty term and come through `plain`.
engine::Button* TextButton(UiBuilder& ui, engine::GameObject* parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size, const std::string& term, const std::string& plain = {}) {
  engine::GameObject* object = ui.Rect(parent, name, {0.5f, 0.5f}, at, size);
  W(ui).Rounded(object, W::kAccent);
  engine::Button* button = ui.Button(object);
  engine::GameObject* label = ui.Stretch(object, "Label");
  if (term.empty()) {
    ui.Label(label, 44, W::kLight)->SetText(plain);
  } else {
    ui.TermLabel(label, term, 44, W::kLight);
  }
  // Both branches leave a text component on the label, so this lookup serves either. With the
  // label out of the way, taps reach the button's own surface.
  label->GetComponent<engine::Text>()->raycastTarget = false;
  return button;
}

// The caption's object is not returned, so a caller that needs to change it later has no handle on
// it.
void Caption(UiBuilder& ui, engine::GameObject* parent, const std::string& name, float y, const std::string& term) {
  engine::GameObject* object = ui.Rect(parent, name, {0.5f, 0.5f}, {0, y}, {820, 70});
  ui.TermLabel(object, term, 40, W::kMuted);
}

// A caption on the left and its on/off switch on the right, one row.
engine::Toggle* SwitchRow(UiBuilder& ui, engine::GameObject* panel, const std::string& name, float y,
                          const std::string& term) {
  // The caption covers -380 to 200 and the switch is centred at 290, so a wider caption would run
  // under the switch.
  engine::GameObject* caption = ui.Rect(panel, name + "Caption", {0.5f, 0.5f}, {-90, y}, {580, 90});
  ui.TermLabel(caption, term, 40, W::kLight)->alignment = engine::TextAnchor::MiddleLeft;
  return W(ui).Switch(panel, name, {290, y});
}

engine::GameObject* BuildSettings(engine::Scene& scene, engine::GameObject* parent) {
  UiBuilder ui(scene);
  engine::GameObject* root = ui.Stretch(parent, "SettingsManagerDialog");
  auto* dialog = root->AddComponent<SettingsManagerDialog>();

  W w(ui);
  // The temporary card object is needed for this one call only; the backdrop it creates belongs to
  // the scene tree.
  dialog->_hideDialogButtonArea = engine::Ref(SettingsCard(ui, w).Backdrop(root));

  // Taller than the shared card because the controls reach further down: the last switch row is
  // centred at -750 and ends at -795, within this panel's half height of 810 but far outside the
  // shared card's 690.
  engine::GameObject* panel = ui.Rect(root, "Panel", {0.5f, 0.5f}, {0, -90}, {940, 1620});
  panel->AddComponent<DialogCardFitter>()->bottomReserve = MainScreenLayout::kMenuHeight;
  w.Rounded(panel, W::kCard);
  ui.TermLabel(ui.Rect(panel, "Title", {0.5f, 0.5f}, {0, 590}, {700, 110}), "settings_title", 66, W::kLight);
  dialog->_closeButton = engine::Ref<engine::Button>(
      TextButton(ui, panel, "_closeButton", {390, 590}, {110, 110}, "", "\u00D7"));

  Caption(ui, panel, "LanguageCaption", 470, "settings_language");
  dialog->_prevLangBtn = engine::Ref<engine::Button>(TextButton(ui, panel, "_prevLangBtn", {-330, 380}, {130, 120}, "", "\u2039"));
  dialog->_nextLangBtn = engine::Ref<engine::Button>(TextButton(ui, panel, "_nextLangBtn", {330, 380}, {130, 120}, "", "\u203A"));
  // The list holds copies of the two references, but they lead to the same buttons, so the labels
  // are really changed. The size is set afterwards because TextButton makes its labels at 44.
  for (const auto& arrow : {dialog->_prevLangBtn, dialog->_nextLangBtn})
    arrow->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 80;
  // The language's name is a term like the captions, so it comes from the text tables and the
  // dialog gets no reference to it.
  ui.TermLabel(ui.Rect(panel, "LanguageName", {0.5f, 0.5f}, {0, 380}, {500, 120}), "settings_language_name", 54,
               W::kGold);

  Caption(ui, panel, "SoundCaption", 250, "settings_sound");
  // The slider runs from -80 to 0, so its right end is zero and not a positive maximum.
  dialog->_soundSlider = engine::Ref(ui.Slider(ui.Rect(panel, "_soundSlider", {0.5f, 0.5f}, {0, 170}, {760, 44}), -80, 0,
                                               W::kTrack, W::kAccent, W::kLight));
  Caption(ui, panel, "VibrationCaption", 60, "settings_vibration");
  dialog->_vibroSlider = engine::Ref(ui.Slider(ui.Rect(panel, "_vibroSlider", {0.5f, 0.5f}, {0, -20}, {260, 44}), 0, 2,
                                               W::kTrack, W::kAccent, W::kLight));

  Caption(ui, panel, "FollowCaption", -140, "settings_follow_us");
  const std::pair<const char*, const char*> social[] = {
      {"_vkButton", "VK"}, {"_instaButton", "Instagram"}, {"_youtubeButton", "YouTube"}, {"_facebookButton", "Facebook"}};
  // Addresses of the dialog's fields, in the same order as the names above. The two arrays are
  // matched by index, so a new button needs an entry in both, a higher loop count and room in the
  // row.
  engine::Ref<engine::Button>* targets[] = {&dialog->_vkButton, &dialog->_instaButton, &dialog->_youtubeButton,
                                             &dialog->_facebookButton};
  for (int i = 0; i < 4; ++i) {
    // Centres lie 220 apart, at -330, -110, 110 and 330. With buttons 200 wide this leaves gaps of
    // 20, and the row spans -430 to 430 on a panel that reaches 470 to each side.
    const float x = -330.0f + 220.0f * static_cast<float>(i);
    engine::Button* button = TextButton(ui, panel, social[i].first, {x, -240}, {200, 110}, "", social[i].second);
    button->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 32;
    *targets[i] = engine::Ref<engine::Button>(button);
  }
  dialog->_gdpr = engine::Ref<engine::Button>(TextButton(ui, panel, "_gdpr", {0, -400}, {760, 110}, "settings_privacy"));
  dialog->_contactUsButton =
      engine::Ref<engine::Button>(TextButton(ui, panel, "_contactUsButton", {0, -540}, {760, 110}, "settings_support"));
  // The two switch rows are 95 apart and their captions 90 high, which leaves 5 between them.
  dialog->_speakResultsToggle = engine::Ref<engine::Toggle>(SwitchRow(ui, panel, "_speakResultsToggle", -655,
                                                                        "settings_speak_results"));
  dialog->_reduceMotionToggle = engine::Ref<engine::Toggle>(SwitchRow(ui, panel, "_reduceMotionToggle", -750,
                                                                        "settings_reduce_motion"));
  root->SetActive(false);
  return root;
}

}  // namespace

// Registration only stores the builder under the name; the tree is made when the template is
// instantiated under a parent.
void SettingsTemplate::Register(engine::Scene& scene) {
  scene.templates().Register("SettingsManagerDialog", BuildSettings);
}

}  // namespace app
