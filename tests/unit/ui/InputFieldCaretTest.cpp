#include <gtest/gtest.h>

#include <string>

#include "UiFixture.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

namespace {

// A focused field's caret blinks for as long as it is focused: the window
// must keep its idle rate for it, and fall to the still rate once it ends.
class InputFieldCaretTest : public test::UiFixture {
 protected:
  struct Field {
    engine::InputField* field;
    engine::Text* shown;
  };
  // A focused, left-aligned field holding `text`, its caret at the end.
  Field Focused(const std::string& name, const std::string& text, int fontSize = 40, float y = 0) {
    engine::GameObject* o = Box(name, {0, y}, {600, 100});
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    auto* shown = Box("Text", {0, 0}, {600, 100}, o)->AddComponent<engine::Text>();
    shown->raycastTarget = false;
    shown->fontSize = fontSize;
    field->SetTextComponent(shown);
    field->SetTextWithoutNotify(text);
    field->ActivateInputField();
    Frame();
    return {field, shown};
  }
  static float CaretX(const Field& f) {
    for (engine::GameObject* child : f.shown->gameObject()->children())
      if (child->name() == "Caret") return Rect(child)->anchoredPosition().x;
    ADD_FAILURE() << "no caret";
    return 0;
  }
};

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

// The caret's place is kept between frames of its blink: every change that
// moves it must place it again, where a field freshly focused on the same
// text would put it.
TEST_F(InputFieldCaretTest, TheCaretIsPlacedAgainWhenItMovesTheTextChangesOrTheFontGrows) {
  const Field f = Focused("Edited", "abcd");
  const float atEnd = CaretX(f);
  Key("left");
  Frame();  // the caret is placed before the frame's keys are read
  EXPECT_FLOAT_EQ(CaretX(f), CaretX(Focused("Three", "abc", 40, 300))) << "moved left";
  f.field->ActivateInputField();  // the other field took the focus
  Key("right");
  Frame();
  EXPECT_FLOAT_EQ(CaretX(f), atEnd) << "moved back";
  f.field->ActivateInputField();  // the other fields took the focus
  f.field->Type("W");
  Frame();
  EXPECT_FLOAT_EQ(CaretX(f), CaretX(Focused("Five", "abcdW", 40, 300))) << "typed";
  f.field->ActivateInputField();
  f.field->Backspace();
  Frame();
  EXPECT_FLOAT_EQ(CaretX(f), atEnd) << "a character taken back";
  f.shown->fontSize = 80;
  Frame();
  EXPECT_FLOAT_EQ(CaretX(f), CaretX(Focused("Large", "abcd", 80, 300))) << "a larger font";
}

}  // namespace
