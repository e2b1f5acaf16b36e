#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Graphic;
class Text;

// A single-line text field. A tap focuses it and asks the platform for text
// input (a phone shows its keyboard); typed characters that the content type
// or the character limit refuse are dropped; Return, a tap elsewhere or
// DeactivateInputField end the edit.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  ContentType contentType = ContentType::Standard;
  // Most user-perceived characters the field holds; 0 for no limit. Typed or
  // pasted text beyond it is cut on a character boundary.
  int characterLimit = 0;
  // With a limit, the field also holds at most this many code points per
  // character, so a pile of combining marks stays short.
  static constexpr std::size_t kCodePointsPerCharacter = 8;

  const std::string& text() const { return text_; }
  // Keeps only what the field would accept if typed; notifies on a change.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  // The caret, as a count of code points before it.
  int caretPosition() const { return caret_; }
  bool caretVisible() const;
  void ActivateInputField();
  // Ends the edit: the platform's text input stops and onEndEdit is told.
  void DeactivateInputField();

  // Types `utf8` at the caret, as the keyboard would.
  void Type(const std::string& utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // Whether `ch` may go in at code point `position`; `negative` when the
  // text already starts with a minus.
  bool Accepts(char32_t ch, int position, bool negative) const;
  // The code points of `utf8` the field takes when typed at `position`.
  std::vector<char32_t> Acceptable(const std::string& utf8, int position, bool negative) const;
  // How many of `inserted`'s code points fit between `before` and `after`
  // within the limit, cut on a character boundary.
  std::size_t Fit(const std::vector<char32_t>& before, std::vector<char32_t> inserted,
                  const std::vector<char32_t>& after) const;
  std::string Filter(const std::string& utf8) const;
  void Changed(bool notify);
  void ShowText();
  // The blinking bar after the character before the caret, on the text's rect.
  void ShowCaret();
  // While a text wider than its box is edited it hangs from the right edge,
  // so the end where typing goes stays in view; its own alignment comes back after.
  void KeepEndInView();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<GameObject> caretObject_;
  bool focused_ = false;
  std::optional<TextAnchor> ownAlignment_;
  int caret_ = 0;
  float blink_ = 0;
  // Where the caret last stood and what that was worked out from: measuring
  // the text each frame of a blink cost a still screen more than the rest of
  // its frame. Forgotten at each focus, so a font set in between counts.
  struct CaretPlace {
    std::string text;
    int caret = -1;
    float fontSize = 0;
    int column = 0;
    float boxX = 0, boxWidth = 0;
    float x = 0;
  };
  CaretPlace caretPlace_;
};

}  // namespace engine
