#include <gtest/gtest.h>

#include <string>

#include "UiFixture.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/InputFieldGraphemes.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Utf8.hpp"

namespace {

class InputFieldLimitTest : public test::UiFixture {
 protected:
  engine::InputField* MakeField(int limit) {
    engine::GameObject* o = Box("Field", {0, 0}, {600, 100});
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    field->characterLimit = limit;
    shown = Box("Text", {0, 0}, {600, 100}, o)->AddComponent<engine::Text>();
    shown->raycastTarget = false;
    field->SetTextComponent(shown);
    field->ActivateInputField();
    return field;
  }
  engine::Text* shown = nullptr;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The limit counts what a reader sees as one character, whatever its code
// points; a paste past it keeps whole characters only.
TEST_F(InputFieldLimitTest, TheLimitCountsUserPerceivedCharacters) {
  struct Case {
    const char* what;
    std::string typed;
    int limit;
    std::string kept;
  };
  const std::string accented = "e\xCC\x81";                          // e + combining acute
  const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";       // DE: two regional indicators
  const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // woman ZWJ girl
  const std::string hangul = "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8";           // one syllable in jamo
  const Case cases[] = {
      {"plain letters", "Roulette", 5, "Roule"},
      {"accents", Repeat(accented, 6), 4, Repeat(accented, 4)},
      {"flags", Repeat(flag, 5), 2, Repeat(flag, 2)},
      {"joined emoji", Repeat(family, 3), 2, Repeat(family, 2)},
      {"jamo syllables", Repeat(hangul, 4), 3, Repeat(hangul, 3)},
      {"cyrillic", "\xD0\xB4\xD0\xB0\xD0\xB4\xD0\xB0", 3, "\xD0\xB4\xD0\xB0\xD0\xB4"},
      {"no limit", Repeat("x", 500), 0, Repeat("x", 500)},
  };
  for (const Case& c : cases) {
    engine::InputField* field = MakeField(c.limit);
    field->Type(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.what;
    EXPECT_EQ(shown->text(), c.kept) << c.what << ": the field shows what it kept";
    engine.scene().Destroy(field->gameObject());
    Frame();
  }
}

// A paste in the middle of the text is cut to what fits, lands at the caret
// and leaves the caret after the kept part; the text after it survives.
TEST_F(InputFieldLimitTest, APasteBeyondTheLimitIsCutAtTheCaret) {
  engine::InputField* field = MakeField(6);
  field->Type("abcd");
  for (bool down : {true, false, true}) {
    Feed([down](engine::Input& in) { in.SetKey("left", down); });
    Frame();
  }
  ASSERT_EQ(field->caretPosition(), 2);
  field->Type("XYZW");
  EXPECT_EQ(field->text(), "abXYcd");
  EXPECT_EQ(field->caretPosition(), 4);
  field->Type("Q");
  EXPECT_EQ(field->text(), "abXYcd") << "a full field takes nothing more";
  // A mark still joins the character before it: the count stays six.
  field->Type("\xCC\x81");
  EXPECT_EQ(field->text(), "abXY\xCC\x81" "cd");
  EXPECT_EQ(engine::InputFieldGraphemes::Count(field->text()), 6);
}

// Marks stacked on one letter count as one character, but the field keeps
// them to a few per character, so such a text stays cheap to draw.
TEST_F(InputFieldLimitTest, StackedMarksAreBoundedToo) {
  engine::InputField* field = MakeField(3);
  field->Type("a" + Repeat("\xCC\x81", 3000));
  EXPECT_LE(engine::Utf8::Decode(field->text()).size(), 3 * engine::InputField::kCodePointsPerCharacter);
  EXPECT_EQ(engine::InputFieldGraphemes::Count(field->text()), 1);
  field->SetText(Repeat("b", 10) + Repeat("\xCC\x81", 100));
  EXPECT_EQ(field->text(), "bbb");
}

// Text typed bit by bit, as the keyboard delivers it, keeps every character
// up to the limit, and bytes that are not UTF-8 are left out.
TEST_F(InputFieldLimitTest, TypingInPiecesAndBrokenBytes) {
  engine::InputField* field = MakeField(100);
  for (int i = 0; i < 150; ++i) field->Type(i % 2 ? "\xC3\xA9" : "\xFF");
  EXPECT_EQ(field->text(), Repeat("\xC3\xA9", 75));
  for (int i = 0; i < 50; ++i) field->Type("z");
  EXPECT_EQ(engine::InputFieldGraphemes::Count(field->text()), 100);
}

// A text wider than its box shows its end while it is edited, where the
// caret and the next character are, and its own alignment once the edit ends.
TEST_F(InputFieldLimitTest, AnOverlongTextShowsItsEndWhileEdited) {
  engine::InputField* field = MakeField(0);
  shown->alignment = engine::TextAnchor::MiddleLeft;
  Frame();
  field->Type("short");
  EXPECT_EQ(shown->alignment, engine::TextAnchor::MiddleLeft);
  field->Type(Repeat(" and longer", 20));
  EXPECT_EQ(shown->alignment, engine::TextAnchor::MiddleRight);
  field->DeactivateInputField();
  EXPECT_EQ(shown->alignment, engine::TextAnchor::MiddleLeft);
  field->ActivateInputField();
  EXPECT_EQ(shown->alignment, engine::TextAnchor::MiddleRight);
  field->SetText("fits");
  EXPECT_EQ(shown->alignment, engine::TextAnchor::MiddleLeft);
}

}  // namespace
