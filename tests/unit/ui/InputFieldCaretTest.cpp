#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

namespace {

// A focused field's caret blinks for as long as it is focused: the window
// must keep its idle rate for it, and fall to the still rate once it ends.
class InputFieldCaretTest : public test::UiFixture {};

TEST_F(InputFieldCaretTest, AFocusedFieldKeepsTheIdleRateAndAnUnfocusedOneDoesNot) {
  engine::GameObject* o = Box("Field", {0, 0}, {600, 100});
  o->AddComponent<engine::Image>();
  auto* field = o->AddComponent<engine::InputField>();
  auto* shown = Box("Text", {0, 0}, {600, 100}, o)->AddComponent<engine::Text>();
  shown->raycastTarget = false;
  field->SetTextComponent(shown);
  Frames(3);
  EXPECT_FALSE(engine.clock().idleMotion()) << "not focused";
  field->ActivateInputField();
  Frames(3);
  EXPECT_TRUE(engine.clock().idleMotion()) << "focused: the caret blinks";
  field->DeactivateInputField();
  Frames(3);
  EXPECT_FALSE(engine.clock().idleMotion()) << "the edit ended";
}

}  // namespace
