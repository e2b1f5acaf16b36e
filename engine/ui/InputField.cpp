#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Utf8.hpp"

namespace engine {

bool InputField::Accepts(char32_t ch, int position, const std::string& current) const {
  if (ch == U'\n' || ch == U'\r' || ch < 0x20) return false;  // a single line
  if (contentType == ContentType::IntegerNumber) {
    if (ch >= U'0' && ch <= U'9') return !(position == 0 && !current.empty() && current[0] == '-');
    // A minus only in front, and only once.
    return ch == U'-' && position == 0 && (current.empty() || current[0] != '-');
  }
  return true;
}

std::string InputField::Filter(const std::string& utf8) const {
  std::string kept;
  int position = 0;
  for (char32_t ch : Utf8::Decode(utf8)) {
    if (characterLimit > 0 && position >= characterLimit) break;
    if (!Accepts(ch, position, kept)) continue;
    kept += Utf8::Encode(ch);
    ++position;
  }
  return kept;
}

void InputField::SetText(const std::string& text) {
  const std::string kept = Filter(text);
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
}

void InputField::Changed(bool notify) {
  ShowText();
  blink_ = 0;
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Type(const std::string& utf8) {
  std::vector<char32_t> current = Utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(current.size()));
  bool changed = false;
  for (char32_t ch : Utf8::Decode(utf8)) {
    if (characterLimit > 0 && static_cast<int>(current.size()) >= characterLimit) break;
    if (!Accepts(ch, caret_, Utf8::Encode(current))) continue;
    current.insert(current.begin() + caret_, ch);
    ++caret_;
    changed = true;
  }
  if (!changed) return;
  text_ = Utf8::Encode(current);
  Changed(true);
}

void InputField::Backspace() {
  std::vector<char32_t> current = Utf8::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(current.size()));
  if (caret_ == 0) return;
  current.erase(current.begin() + caret_ - 1);
  --caret_;
  text_ = Utf8::Encode(current);
  Changed(true);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (!focused_) {
    focused_ = true;
    caret_ = static_cast<int>(Utf8::Decode(text_).size());
    blink_ = 0;
    engine().input().TakeText();  // what was typed before the focus is not ours
  }
  engine().input().SetTextInputKind(contentType == ContentType::IntegerNumber ? Input::TextInputKind::Number
                                                                             : Input::TextInputKind::Text);
  engine().input().SetTextInputWanted(true);
  engine().Subsystem<UiSystem>().events().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
  const bool wasFocused = focused_;
  focused_ = false;
  if (wasFocused) engine().input().SetTextInputWanted(false);
  onEndEdit.Invoke(text_);
}

bool InputField::caretVisible() const { return focused_ && std::fmod(blink_, 1.0f) < 0.5f; }

void InputField::ShowCaret() {
  Text* text = textComponent_.get();
  GameObject* caret = caretObject_.get();
  if (!text) return;
  if (!caret) {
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
  const std::vector<char32_t> all = Utf8::Decode(text_);
  const std::vector<char32_t> before(all.begin(), all.begin() + std::clamp(caret_, 0, static_cast<int>(all.size())));
  const float full = Text::Measure(text_, size).x;
  const float column = static_cast<float>(static_cast<int>(text->alignment) % 3) * 0.5f;
  const float x = box.x + (box.width - full) * column + Text::Measure(Utf8::Encode(before), size).x;
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta({std::max(2.0f, size * 0.06f), size * 1.1f});
  rect->SetAnchoredPosition({x, box.y + box.height * 0.5f});
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
  if (focused_) DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) {
    focused_ = false;
    engine().input().SetTextInputWanted(false);
  }
}

void InputField::Update() {
  Selectable::Update();
  ShowCaret();
  if (!focused_) return;
  blink_ += engine().clock().unscaledDeltaTime();
  Input& input = engine().input();
  if (const std::string typed = input.TakeText(); !typed.empty()) Type(typed);
  if (input.GetKeyDown("backspace")) Backspace();
  if (input.GetKeyDown("left")) caret_ = std::max(0, caret_ - 1);
  if (input.GetKeyDown("right")) caret_ = std::min(static_cast<int>(Utf8::Decode(text_).size()), caret_ + 1);
  if (input.GetKeyDown("return") || input.GetKeyDown("keypad enter")) {
    engine().Subsystem<UiSystem>().events().SetSelected(nullptr);
    if (focused_) DeactivateInputField();
  }
}

}  // namespace engine
