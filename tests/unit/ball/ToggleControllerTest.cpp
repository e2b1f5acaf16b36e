/*
 * Checks how the three mode toggles, their captions, the stored mode and the messages on the bus
 * stay in step. The fixture builds a controller with its toggles, lets it start in the following
 * frame and then taps toggles as a finger would. A tap that is accepted switches the old choice
 * off, stores the new mode and broadcasts it; choosing voice may also store the permission at once
 * and announce it some frames later. Counters are declared before or after Start, depending on
 * whether the start's own messages belong to the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/ToggleController.hpp"
#include "app/core/Messenger.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"
#include "engine/backends/headless/HeadlessAudioOutput.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/ball/MessageCounter.hpp"

namespace {

using app::BallManagerDialog;
using app::ToggleController;

constexpr const char* kTogglesChanged = "Messages.CONTROL_TOGGLES_CHANGED";
constexpr const char* kPermissionChanges = "Messages.PERMISSION_CHANGES";
// The three colours differ, so a caption that was repainted can be told from one left as it was
// built.
const engine::Color kSelected = engine::Color::Bytes(255, 200, 0);
const engine::Color kStandard = engine::Color::Bytes(100, 100, 100);
const engine::Color kAsBuilt = engine::Color::Bytes(1, 2, 3);

// The values double as the stored mode numbers and as indexes into the arrays of toggles and
// captions below.
enum Choice { kClick = 0, kAccele = 1, kVoice = 2 };

// Three toggles and captions as the scene would give them: all off, captions
// in a colour of their own, the controller started in the next frame.
class ToggleControllerTest : public test::AppFixture {
 protected:
  void Build() {
    engine::Scene& scene = engine.scene();
    // The controller is added before its toggles exist. Its references are filled in while this
    // scope is open, ahead of its start in the next frame.
    engine::Scene::BuildScope build(scene);
    engine::GameObject* root = scene.CreateObject<engine::RectTransform>("ToggleController");
    controller = root->AddComponent<ToggleController>();
    controller->selectedColor = kSelected;
    controller->standartColor = kStandard;
    // Pointers to the controller's own references, in the order of Choice, so the loop can fill
    // them by index.
    std::array<engine::Ref<engine::Toggle>*, 3> toggles{&controller->clickToggle, &controller->acceleToggle,
                                                        &controller->voiceToggle};
    std::array<engine::Ref<engine::Text>*, 3> texts{&controller->clickText, &controller->acceleText,
                                                    &controller->voiceText};
    for (std::size_t i = 0; i < 3; ++i) {
      engine::GameObject* object = scene.CreateObject<engine::RectTransform>("Toggle" + std::to_string(i), root);
      *toggles[i] = engine::Ref<engine::Toggle>(object->AddComponent<engine::Toggle>());
      engine::GameObject* caption = scene.CreateObject<engine::RectTransform>("Text" + std::to_string(i), object);
      auto* text = caption->AddComponent<engine::Text>();
      text->SetColor(kAsBuilt);
      *texts[i] = engine::Ref<engine::Text>(text);
    }
  }
  void Start() {
    Build();
    Frames(1);
  }
  // Swaps the audio subsystem for one whose microphone has no feed. The test calls it before
  // Start, so the controller starts with the replacement in place.
  void NoMicrophone() {
    engine.InstallSubsystem(std::make_unique<engine::AudioSystem>(
        engine, std::make_unique<engine::HeadlessAudioOutput>(),
        std::make_unique<engine::HeadlessAudioMicrophone>(engine::HeadlessAudioMicrophone::Feed::None)));
  }

  engine::Toggle* ToggleOf(int choice) const {
    const engine::Ref<engine::Toggle>* refs[] = {&controller->clickToggle, &controller->acceleToggle,
                                                 &controller->voiceToggle};
    return refs[choice]->get();
  }
  engine::Text* TextOf(int choice) const {
    const engine::Ref<engine::Text>* refs[] = {&controller->clickText, &controller->acceleText, &controller->voiceText};
    return refs[choice]->get();
  }
  // A finger's tap: refused by a toggle that is not interactable.
  void Tap(int choice) {
    engine::PointerEventData tap;
    ToggleOf(choice)->OnPointerClick(tap);
  }
  std::array<bool, 3> States() const { return {ToggleOf(0)->isOn(), ToggleOf(1)->isOn(), ToggleOf(2)->isOn()}; }
  // The fallback of -1 keeps a mode that was not stored apart from touch, which is stored as 0.
  int Mode() { return engine.preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, -1); }
  int Permission() { return engine.preferences().GetInt(BallManagerDialog::PERMISSION_KEY, 0); }
  // Only `chosen` is on, in the selected colour, and cannot be tapped.
  void ExpectChosen(int chosen, const engine::Color& others) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ToggleOf(i)->isOn(), i == chosen);
      EXPECT_EQ(ToggleOf(i)->interactable(), i != chosen);
      EXPECT_EQ(TextOf(i)->color(), i == chosen ? kSelected : others);
    }
  }

  ToggleController* controller = nullptr;
};

TEST_F(ToggleControllerTest, TheStoredModeSetsTheTogglesAsIfTapped) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    int chosen;  // -1: none
    int broadcasts;
  };
  // With nothing stored, touch is chosen and also written, so Mode reads 0 afterwards. Mode 7
  // matches no toggle: no handler runs, the captions keep their built colour and the stored 7
  // stays.
  const Case cases[] = {
      {"nothing stored", std::nullopt, kClick, 1},
      {"touch", 0, kClick, 1},
      {"shake", 1, kAccele, 1},
      {"voice", 2, kVoice, 1},
      {"a mode of no toggle", 7, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.preferences().DeleteAll();
    if (c.stored) engine.preferences().SetInt(BallManagerDialog::LAST_TOGGLE_KEY, *c.stored);
    // Counting has to begin before Start, as the broadcast comes from the controller applying the
    // stored mode.
    test::MessageCounter changed(kTogglesChanged);
    Start();
    EXPECT_EQ(changed.count, c.broadcasts) << "only the toggle that went on ran its handler";
    if (c.chosen < 0) {
      EXPECT_EQ(States(), (std::array<bool, 3>{false, false, false}));
      for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(i)->color(), kAsBuilt);
      EXPECT_EQ(Mode(), 7);
    } else {
      ExpectChosen(c.chosen, kStandard);
      EXPECT_EQ(Mode(), c.chosen);
    }
    // The toggles and captions are children of this object and go with it, so the next case builds
    // its own set.
    engine.scene().Destroy(controller->gameObject());
    Frames(1);
  }
}

TEST_F(ToggleControllerTest, AChoiceReplacesTheOldOneAndTheChosenToggleCannotBeTappedOff) {
  Start();
  test::MessageCounter changed(kTogglesChanged);
  Tap(kAccele);
  ExpectChosen(kAccele, kStandard);
  EXPECT_EQ(Mode(), 1);
  // Both toggles that change run the handler, so each accepted tap adds two. The refused tap in
  // between adds none, which makes four after the tap on touch.
  EXPECT_EQ(changed.count, 2) << "once for shake going on, once for touch going off";

  Tap(kAccele);
  ExpectChosen(kAccele, kStandard);
  EXPECT_EQ(changed.count, 2) << "the chosen toggle is not interactable";

  Tap(kClick);
  ExpectChosen(kClick, kStandard);
  EXPECT_EQ(Mode(), 0);
  EXPECT_EQ(changed.count, 4);
}

// Reads the stored mode at each "Messages.TRIGGER_MODE_CHANGED", as the ball dialog does.
struct ModeReader {
  // Not owned; the preferences are read through it at the moment the message arrives.
  engine::Engine* engine = nullptr;
  std::vector<int> modes;
  void Read() { modes.push_back(engine->preferences().GetInt(BallManagerDialog::LAST_TOGGLE_KEY, -1)); }
};

// The order of storing and telling matters here. Were the message sent first, the tap on shake
// would make the reader record the old mode 0 instead of 1.
TEST_F(ToggleControllerTest, EachChoiceTellsTheBallOverTheBusOnceTheModeIsStored) {
  Start();
  ModeReader reader{&engine, {}};
  app::library::Messenger::AddListener("Messages.TRIGGER_MODE_CHANGED", &reader, &ModeReader::Read);
  Tap(kAccele);
  // Shake is already chosen, so this tap is refused and must leave no entry in the list.
  Tap(kAccele);
  Tap(kVoice);
  Tap(kClick);
  // The reader is a local object registered by address, so it has to be removed before it goes out
  // of scope.
  app::library::Messenger::RemoveListener("Messages.TRIGGER_MODE_CHANGED", &reader, &ModeReader::Read);
  EXPECT_EQ(reader.modes, (std::vector<int>{kAccele, kVoice, kClick}))
      << "one message per choice, none for a refused tap or a toggle going off";
}

TEST_F(ToggleControllerTest, TheFirstVoiceChoiceOnADeviceWithAMicrophoneGrantsItOnce) {
  struct Case {
    const char* what;
    bool microphone;
    int permissionBefore;
    int permissionAfter;
    int messages;
  };
  const Case cases[] = {
      {"first choice with a microphone", true, 0, 1, 1},
      {"no microphone", false, 0, 0, 0},
      {"already granted", true, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the stored mode as well, so Start falls back to touch and the tap on voice is a real
    // change.
    engine.preferences().DeleteAll();
    if (!c.microphone) NoMicrophone();
    // A zero leaves the key unset, which Permission reads as 0 too.
    if (c.permissionBefore) engine.preferences().SetInt(BallManagerDialog::PERMISSION_KEY, c.permissionBefore);
    Start();
    test::MessageCounter permission(kPermissionChanges);
    // Emptied after Start, so the "change" entry looked for below comes from the tap or the frames
    // after it.
    engine::Log::Clear();
    Tap(kVoice);
    ExpectChosen(kVoice, kStandard);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(Permission(), c.permissionAfter);
    // The preference is written during the tap while the message comes later, so a listener that
    // hears it can already read the new value.
    EXPECT_EQ(permission.count, 0) << "the permission message waits";
    Frames(30);
    EXPECT_EQ(permission.count, c.messages);
    const auto& log = engine::Log::Entries();
    // The debug line is expected in every case, whether or not a permission message was sent.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::LogEntry& e) {
      return e.level == engine::LogLevel::Debug && e.text == "change";
    }));
    engine.scene().Destroy(controller->gameObject());
    Frames(1);
  }
}

TEST_F(ToggleControllerTest, VoiceChosenAgainAfterShakeSendsNoSecondPermissionMessage) {
  Start();
  test::MessageCounter permission(kPermissionChanges);
  Tap(kVoice);
  Frames(30);
  // Voice cannot be tapped while it is chosen, so another mode has to come between. The permission
  // stored by the first choice is what keeps the second one silent.
  Tap(kAccele);
  Tap(kVoice);
  Frames(30);
  EXPECT_EQ(permission.count, 1);
  EXPECT_EQ(Permission(), 1);
}

TEST_F(ToggleControllerTest, ThePermissionMessageIsLostWhenTheTogglesCloseFirst) {
  Start();
  test::MessageCounter permission(kPermissionChanges);
  Tap(kVoice);
  // Switched off while the message is still waiting, which drops it; the preference was written in
  // the tap itself and stays.
  controller->gameObject()->SetActive(false);
  Frames(30);
  EXPECT_EQ(permission.count, 0);
  EXPECT_EQ(Permission(), 1) << "the ball opens the microphone when it next starts";
}

}  // namespace
