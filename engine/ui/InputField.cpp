/*
 * Edits one line of UTF-8 text. The caret counts code points, so each edit decodes the text,
 * changes it and encodes it again. New text passes Acceptable for the content type and Fit for the
 * limit before it is stored, and Changed then refreshes the display, restarts the blink and,
 * unless told not to, notifies listeners. ActivateInputField begins the focus; Return,
 * deselection, DeactivateInputField or disabling ends it, and Update handles keys only in between.
 */
#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputFieldGraphemes.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Utf8.hpp"

namespace engine {

bool InputField::Accepts(char32_t ch, int position, bool negative) const {
  if (ch == U'\n' || ch == U'\r' || ch < 0x20 || ch == 0x7F) return false;  // a single line
  if (contentType == ContentType::IntegerNumber) {
    // When the text already starts with a minus, a digit at position 0 would land in front of it,
    // so it is refused.
    if (ch >= U'0' && ch <= U'9') return !(position == 0 && negative);
    // A minus only in front, and only once.
    return ch == U'-' && position == 0 && !negative;
  }
  return true;
}

std::vector<char32_t> InputField::Acceptable(const std::string& utf8, int position, bool negative) const {
  std::vector<char32_t> kept;
  for (char32_t ch : Utf8::Decode(utf8)) {
    if (!Accepts(ch, position, negative)) continue;
    // Position and sign advance with the characters kept, so each is judged where it would stand:
    // pasting "-1-2" into an empty number field keeps "-12".
    if (ch == U'-' && position == 0) negative = true;
    kept.push_back(ch);
    ++position;
  }
  return kept;
}

std::size_t InputField::Fit(const std::vector<char32_t>& before, std::vector<char32_t> inserted,
                            const std::vector<char32_t>& after) const {
  if (characterLimit <= 0) return inserted.size();
  // Marks piled on one character count as one character but still cost
  // shaping every frame: a bound on code points keeps such text small too.
  const std::size_t codePointRoom = static_cast<std::size_t>(characterLimit) * kCodePointsPerCharacter;
  const std::size_t held = before.size() + after.size();
  // With a limit of 5 the bound is 40 code points: 38 already held leave room for 2, and 40 leave
  // none.
  if (held >= codePointRoom) return 0;
  if (inserted.size() > codePointRoom - held) inserted.resize(codePointRoom - held);
  const std::string head = Utf8::Encode(before);
  const std::string tail = Utf8::Encode(after);
  // The loop counts the joined text, not the typed part alone, so an accent that merges with the
  // letter before it can still enter a full field.
  std::string typed = Utf8::Encode(inserted);
  // Cut on a cluster boundary of what goes in, then drop whole clusters while
  // the joined text still counts more than the limit.
  while (!typed.empty() && InputFieldGraphemes::Count(head + typed + tail) > characterLimit) {
    const std::vector<std::size_t> ends = InputFieldGraphemes::Ends(typed);
    // With a limit of 5 and 3 characters around the caret, room is 2, and a paste of 4 clusters is
    // cut where its second one ends.
    const int room = characterLimit - InputFieldGraphemes::Count(head + tail);
    std::size_t cut = 0;
    if (room > 0 && static_cast<std::size_t>(room) < ends.size()) {
      cut = ends[static_cast<std::size_t>(room) - 1];
    } else if (room > 0 && ends.size() > 1) {
      cut = ends[ends.size() - 2];  // the join itself counts one more
    }
    // At least one byte goes on each pass, so the loop ends even when the chosen cut would keep
    // everything.
    typed.resize(std::min(cut, typed.size() - 1));
    typed = Utf8::Encode(Utf8::Decode(typed));  // never half a code point
  }
  // Counted in code points, not bytes or clusters, because callers resize a code point vector with
  // it.
  return Utf8::Decode(typed).size();
}

std::string InputField::Filter(const std::string& utf8) const {
  std::vector<char32_t> kept = Acceptable(utf8, 0, false);
  kept.resize(Fit({}, kept, {}));
  return Utf8::Encode(kept);
}

void InputField::SetText(const std::string& text) {
  const std::string kept = Filter(text);
  // Compared after filtering, so text that differs only in refused characters raises no event.
  if (kept == text_) return;
  text_ = kept;
  caret_ = static_cast<int>(Utf8::Decode(text_).size());
  Changed(true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = Filter(text);
  caret_ = static_cast<int>(Utf8::Decode(text_).size());
  Changed(false);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
  KeepEndInView();
}

void InputField::KeepEndInView() {
  Text* t = textComponent_.get();
  if (!t) return;
  const bool overflows =
      focused_ && !text_.empty() &&
      Text::Measure(text_, static_cast<float>(t->EffectiveFontSize())).x > t->rectTransform()->rect().width;
  // Saved only on the first overflow; a later call would otherwise store the forced right
  // alignment as the text's own.
  if (overflows && !ownAlignment_) {
    ownAlignment_ = t->alignment;
    // Anchors are numbered in rows of three, so the row is kept and the column becomes the right
    // one: 4 gives row 1 and turns into 5.
    const int row = static_cast<int>(t->alignment) / 3;
    t->alignment = static_cast<TextAnchor>(row * 3 + 2);
  } else if (!overflows && ownAlignment_) {
    t->alignment = *ownAlignment_;
    ownAlignment_.reset();
  }
}

void InputField::Changed(bool notify) {
  ShowText();
  blink_ = 0;
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  std::vector<char32_t> current = Utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(current.size()));
  const auto split = current.begin() + caret_;
  const std::vector<char32_t> before(current.begin(), split);
  const std::vector<char32_t> after(split, current.end());
  std::vector<char32_t> typed = Acceptable(utf8, caret_, !current.empty() && current[0] == U'-');
  typed.resize(Fit(before, typed, after));
  // When nothing is accepted, the caret stays put and no event goes out.
  if (typed.empty()) return;
  current.insert(split, typed.begin(), typed.end());
  caret_ += static_cast<int>(typed.size());
  text_ = Utf8::Encode(current);
  Changed(true);
}

void InputField::Backspace() {
  std::vector<char32_t> current = Utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(current.size()));
  if (caret_ == 0) return;
  // One code point goes at a time, so a letter followed by a separate accent loses the accent
  // first.
  current.erase(current.begin() + caret_ - 1);
  --caret_;
  text_ = Utf8::Encode(current);
  Changed(true);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Activating a focused field again keeps its caret and pending input, and only repeats the
  // requests below.
  if (!focused_) {
    focused_ = true;
    caret_ = static_cast<int>(Utf8::Decode(text_).size());
    blink_ = 0;
    caretPlace_ = {};
    engine().input().TakeText();  // what was typed before the focus is not ours
  }
  engine().input().SetTextInputKind(contentType == ContentType::IntegerNumber ? Input::TextInputKind::Number
                                                                             : Input::TextInputKind::Text);
  engine().input().SetTextInputWanted(true);
  engine().Subsystem<UiSystem>().events().SetSelected(gameObject());
  KeepEndInView();
}

void InputField::DeactivateInputField() {
  const bool wasFocused = focused_;
  // Cleared before the calls below: KeepEndInView then restores the text's own alignment, and
  // listeners of onEndEdit find the field unfocused.
  focused_ = false;
  if (wasFocused) engine().input().SetTextInputWanted(false);
  KeepEndInView();
  onEndEdit.Invoke(text_);
}

// Shown for the first half of each second; an edit resets blink_ to 0, so the caret is visible
// right after typing.
bool InputField::caretVisible() const { return focused_ && std::fmod(blink_, 1.0f) < 0.5f; }

void InputField::ShowCaret() {
  Text* text = textComponent_.get();
  GameObject* caret = caretObject_.get();
  if (!text) return;
  if (!caret) {
    // The caret object is made when a focused field first needs it, then kept and hidden between
    // edits.
    if (!focused_) return;
    caret = scene().CreateObject<RectTransform>("Caret", text->gameObject());
    auto* bar = caret->AddComponent<Image>();
    bar->SetColor(text->color());
    bar->raycastTarget = false;
    caretObject_ = caret;
  }
  const bool show = caretVisible();
  if (caret->activeSelf() != show) caret->SetActive(show);
  if (!show) return;
  auto* rect = dynamic_cast<RectTransform*>(caret->transform());
  const Rect box = text->rectTransform()->rect();
  const auto size = static_cast<float>(text->EffectiveFontSize());
  const int column = static_cast<int>(text->alignment) % 3;
  CaretPlace& place = caretPlace_;
  // Each value the position depends on is compared, so a new input to the formula below must be
  // added here and to CaretPlace, or the caret would stay at an old place.
  if (place.caret != caret_ || place.fontSize != size || place.column != column || place.boxX != box.x ||
      place.boxWidth != box.width || place.text != text_) {
    const std::vector<char32_t> all = Utf8::Decode(text_);
    const std::vector<char32_t> before(all.begin(), all.begin() + std::clamp(caret_, 0, static_cast<int>(all.size())));
    const float full = Text::Measure(text_, size).x;
    // Column 0, 1 or 2 puts none, half or all of the free width on the left. A box from -100 with
    // width 200 and centred text 80 wide starts the text at -40, and the width before the caret is
    // added to that.
    place = {text_, caret_, size, column, box.x, box.width,
             box.x + (box.width - full) * (static_cast<float>(column) * 0.5f) + Text::Measure(Utf8::Encode(before), size).x};
  }
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({std::max(2.0f, size * 0.06f), size * 1.1f});
  rect->SetAnchoredPosition({place.x, box.y + box.height * 0.5f});
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
  // The check stops a second onEndEdit when the edit ended earlier but the object was still
  // selected.
  if (focused_) DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling ends the focus without invoking onEndEdit.
  if (focused_) {
    focused_ = false;
    engine().input().SetTextInputWanted(false);
    KeepEndInView();
  }
}

void InputField::Update() {
  Selectable::Update();
  // Runs before the focus check, so a field that has lost focus still gets its caret hidden.
  ShowCaret();
  if (!focused_) return;
  // The caret blinks for as long as the field is focused: an endless loop.
  engine().clock().MarkIdleMotion();
  blink_ += engine().clock().unscaledDeltaTime();
  Input& input = engine().input();
  // Typed text goes in before the keys are read, so a Backspace in the same frame removes from the
  // new text.
  if (const std::string typed = input.TakeText(); !typed.empty()) Type(typed);
  if (input.GetKeyDown("backspace")) Backspace();
  if (input.GetKeyDown("left")) caret_ = std::max(0, caret_ - 1);
  if (input.GetKeyDown("right")) caret_ = std::min(static_cast<int>(Utf8::Decode(text_).size()), caret_ + 1);
  if (input.GetKeyDown("return") || input.GetKeyDown("keypad enter")) {
    engine().Subsystem<UiSystem>().events().SetSelected(nullptr);
    // Deselecting normally ends the edit through OnDeselect; this covers a focused field that was
    // not the selection.
    if (focused_) DeactivateInputField();
  }
}

}  // namespace engine
