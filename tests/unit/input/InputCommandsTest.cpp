/*
 * Runs short automation scripts against a test canvas and checks that their commands reach widgets
 * and input as a user's actions would. Each script line starts with its time in the script, and
 * Run() drives frames until the script ends or fails, then returns the error text. Widgets and
 * input state belong to the fixture and outlast a run, so a later script in the same test finds
 * what an earlier one left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/automation/InputCommands.hpp"
#include "engine/automation/ScriptParser.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

using ::testing::HasSubstr;

class InputCommandsTest : public test::UiFixture {
 protected:
  // Runs a script to its end or its first failure; the error, or "".
  std::string Run(const std::string& script) {
    // Run() returns a value, so it can only use EXPECT here: gtest's ASSERT needs a void function.
    auto parsed = engine::ScriptParser::Parse(script);
    EXPECT_TRUE(parsed.ok());
    engine::ScriptRunner runner(std::move(parsed.commands));
    engine::InputCommands::Register(runner);
    // The step refers to the local runner, so it has to be removed before Run() returns.
    const auto step = engine.AddFrameStep(engine::FramePhase::ScriptCommands, [&] { runner.RunDue(engine); });
    // The limit of 120 frames keeps a script that neither ends nor fails from hanging the test.
    for (int i = 0; i < 120 && !runner.finished() && !runner.failed(); ++i) Frame();
    // A few more frames let the widgets handle the input of the last commands.
    Frames(3);
    engine.RemoveFrameStep(step);
    return runner.error().value_or("");
  }
};

TEST_F(InputCommandsTest, TapHitsTheWidgetWhereItIsDrawn) {
  engine::Button* ok = MakeButton("Ok", {0, -300});
  int clicks = 0;
  ok->onClick.AddListener([&] { ++clicks; });
  // The same button is tapped by path, by name and by place. The canvas is 1080 by 1920 and tap-at
  // measures from the top, so 0.65625 * 1920 = 1260, which is 300 below the centre at 960.
  EXPECT_EQ(Run("0 tap Canvas/Ok\n0.1 tap Ok\n0.2 tap-at 0.5 0.65625\n"), "");
  EXPECT_EQ(clicks, 3);
}

TEST_F(InputCommandsTest, TapRefusesMissingInactiveAndCoveredWidgets) {
  MakeButton("Under", {0, 0});
  MakeButton("Over", {0, 0}, {400, 400});
  MakeButton("Hidden", {0, 500})->gameObject()->SetActive(false);
  struct Case {
    const char* script;
    const char* error;
  };
  for (const Case& c : {Case{"0 tap Nowhere\n", "line 1: tap: no object matches 'Nowhere'"},
                        Case{"0 tap Hidden\n", "'Hidden' is not active"},
                        Case{"0 tap Under\n", "'/Canvas/Under' is covered at its centre (540, 960) by '/Canvas/Over'"}}) {
    EXPECT_THAT(Run(c.script), HasSubstr(c.error)) << c.script;
  }
}

TEST_F(InputCommandsTest, TypeClearEndEditAndDragDriveTheirWidgets) {
  engine::GameObject* o = Box("Number", {0, 0}, {400, 100});
  o->AddComponent<engine::Image>();
  auto* field = o->AddComponent<engine::InputField>();
  field->contentType = engine::InputField::ContentType::IntegerNumber;
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  engine::GameObject* s = Box("Volume", {0, 300}, {400, 50});
  s->AddComponent<engine::Image>();
  auto* slider = s->AddComponent<engine::Slider>();
  // The integer field drops the x, so "-12x3" becomes "-123".
  EXPECT_EQ(Run("0 type Number -12x3\n0.1 end-edit Number\n0.2 drag Volume 0.75\n"), "");
  EXPECT_EQ(field->text(), "-123");
  EXPECT_THAT(ends, ::testing::ElementsAre("-123"));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(Run("0 clear Number\n"), "");
  EXPECT_EQ(field->text(), "");
  EXPECT_THAT(Run("0 drag Number 3\n"), HasSubstr("has no slider"));
}

TEST_F(InputCommandsTest, TouchesAccelerationAndKeysReachTheInput) {
  EXPECT_EQ(Run("0 touch-down 2 0.25 0.25\n0 accel 0 -1 3.5\n0 key back down\n"), "");
  ASSERT_EQ(engine.input().touchCount(), 1);
  // The script counts y from the top but the input counts from the bottom: x is 0.25 * 1080 = 270
  // and y is 0.75 * 1920 = 1440.
  EXPECT_EQ(engine.input().GetTouch(0).position, (engine::Vector2{270, 1440}));
  EXPECT_FLOAT_EQ(engine.input().acceleration().z, 3.5f);
  EXPECT_TRUE(engine.input().GetKey("back"));
  EXPECT_THAT(Run("0 touch-up 5\n"), HasSubstr("touch 5 is not down"));
}

}  // namespace
