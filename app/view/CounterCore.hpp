/*
 * Counts a displayed value towards a target and writes it to the LocalizedText on the same object.
 * SetTargetValue either jumps there at once or sets a speed, and Update then moves the value each
 * frame until it equals the target. Both paths end in UpdateText, which writes the text in the
 * chosen form, reports the change if the traits ask for it, and reports completion once per target
 * set.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/localisation/CompositeFormat.hpp"
#include "app/localisation/LocalizedText.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

// How a counter turns its value into text.
enum class CounterType { BASE = 0, FORMATTED_STRING = 1, FORMATTED_LOCALIZED_STRING = 2, CUSTOM_FORMATTER = 3,
                         LOCALIZED_CUSTOM_FORMATTER = 4 };

// The shared frame-by-frame counting of the counter family. `Traits` says
// what the counter's values are and how a value becomes what it shows:
//   Value                      the type of target, displayed and previous values
//   static Value Displayed(double current)
//   static FormatArgument Shown(Value displayed)      the value given to the text forms
//   static std::string Plain(Value displayed)         the BASE text
//   using Formatted = ...      the argument type of the custom formatter
//   static Formatted ForFormatter(Value displayed)
//   static constexpr bool kNotifiesChanges
template <typename Traits>
class CounterCore : public engine::Component {
 public:
  using Value = typename Traits::Value;
  using CompleteHandler = std::function<void()>;
  using ChangeHandler = std::function<void(Value value, Value change)>;
  using CustomFormatter = std::function<std::string(typename Traits::Formatted)>;

  // Seconds that a change should take; a short one ends sooner because of the minimum speed below.
  double _duration = 1;
  double _minChangeSpeed = 20;

  void SetTargetValue(Value targetValue, bool animated) {
    // Rearmed on each call, so setting the value already shown reports completion again.
    _completeHandled = false;
    // An animated call to the value already shown takes the immediate path below: Update returns
    // early when both values are equal and would never report completion.
    if (animated && targetValue != _displayedValue) {
      _targetValue = targetValue;
      const double distance = std::fabs(static_cast<double>(targetValue) - static_cast<double>(_displayedValue));
      // With the defaults, a distance of 100 runs at 100 per second, while a distance of 5 runs at
      // 20 per second and is done in a quarter of a second.
      _changeSpeed = std::max(_minChangeSpeed, _duration > 0 ? distance / _duration : distance);
      return;
    }
    _changeSpeed = 0;
    _currentValue = static_cast<double>(targetValue);
    _targetValue = targetValue;
    _displayedValue = targetValue;
    // Called after all the values are set, so it finds displayed and target equal and reports
    // completion within this call.
    UpdateText();
  }
  void ChangeTargetValue(Value targetValueChange, bool animated) {
    // Adds to the target, not to the displayed value, so changes made in mid-count add up: two
    // calls of +10 from 0 end at 20.
    SetTargetValue(_targetValue + targetValueChange, animated);
  }
  void SetDuration(float duration) { _duration = duration; }
  // Like the other format setters, this picks the form but does not redraw; the new form shows at
  // the next UpdateText.
  void SetFormatString(std::string formatString) {
    _formatString = std::move(formatString);
    _type = CounterType::FORMATTED_STRING;
  }
  void SetFormatStringKey(std::string formatStringKey) {
    _formatStringKey = std::move(formatStringKey);
    _type = CounterType::FORMATTED_LOCALIZED_STRING;
  }
  void SetCustomFormatter(CustomFormatter formatter) {
    _customFormatter = std::move(formatter);
    _type = CounterType::CUSTOM_FORMATTER;
  }
  void SetCustomFormatter(std::string formatStringKey, CustomFormatter formatter) {
    _formatStringKey = std::move(formatStringKey);
    _customFormatter = std::move(formatter);
    _type = CounterType::LOCALIZED_CUSTOM_FORMATTER;
  }
  void SetCompleteHandler(CompleteHandler onComplete) { _onComplete = std::move(onComplete); }
  void SetChangeHandler(ChangeHandler onValueChanged) { _onValueChanged = std::move(onValueChanged); }

  Value displayedValue() const { return _displayedValue; }
  Value targetValue() const { return _targetValue; }
  double changeSpeed() const { return _changeSpeed; }

 protected:
  void Awake() override { Text(); }

  void Update() override {
    if (_displayedValue == _targetValue) return;
    const double step = _changeSpeed * static_cast<double>(engine().clock().deltaTime());
    const double target = static_cast<double>(_targetValue);
    // Stopping at the target prevents overshoot and makes the equality test above end the count:
    // from 95 towards 100, a step of 10 gives exactly 100.
    _currentValue = target > _currentValue ? std::min(_currentValue + step, target) : std::max(_currentValue - step, target);
    _displayedValue = Traits::Displayed(_currentValue);
    UpdateText();
  }

 private:
  LocalizedText* Text() {
    // The flag is set whether or not a text is found, so the lookup happens once. Without a text
    // the counter still counts and calls its handlers.
    if (!_initialized) {
      _initialized = true;
      _text = engine::Ref<LocalizedText>(gameObject()->template GetComponent<LocalizedText>());
    }
    return _text.get();
  }

  std::string Custom() const {
    return _customFormatter ? _customFormatter(Traits::ForFormatter(_displayedValue)) : std::string();
  }

  void UpdateText() {
    LocalizedText* text = Text();
    const FormatArgument shown = Traits::Shown(_displayedValue);
    if (text) {
      switch (_type) {
        case CounterType::BASE: text->SetExactText(Traits::Plain(_displayedValue)); break;
        case CounterType::FORMATTED_STRING: text->SetExactText(CompositeFormat::Format(_formatString, {shown})); break;
        case CounterType::FORMATTED_LOCALIZED_STRING: text->SetText(_formatStringKey, {shown}); break;
        case CounterType::CUSTOM_FORMATTER: text->SetExactText(Custom()); break;
        case CounterType::LOCALIZED_CUSTOM_FORMATTER: text->SetText(_formatStringKey, {Custom()}); break;
      }
    }
    // The change is signed: going from 10 to 7 reports -3.
    if constexpr (Traits::kNotifiesChanges) {
      if (_displayedValue != _prevDisplayedValue && _onValueChanged)
        _onValueChanged(_displayedValue, _displayedValue - _prevDisplayedValue);
    }
    if (_displayedValue == _targetValue && !_completeHandled) {
      // Set before the call, so that a handler starting a new animated count leaves the flag
      // cleared for that count.
      _completeHandled = true;
      if (_onComplete) _onComplete();
    }
    // Stored last, because the change report above needs the old value.
    _prevDisplayedValue = _displayedValue;
  }

  engine::Ref<LocalizedText> _text;
  bool _initialized = false;
  double _changeSpeed = 0;
  // Kept apart from the displayed value, so small steps add up even where Traits::Displayed rounds
  // them away.
  double _currentValue = 0;
  Value _targetValue{};
  Value _displayedValue{};
  Value _prevDisplayedValue{};
  CompleteHandler _onComplete;
  ChangeHandler _onValueChanged;
  bool _completeHandled = true;
  CounterType _type = CounterType::BASE;
  std::string _formatString;
  std::string _formatStringKey;
  CustomFormatter _customFormatter;
};

}  // namespace app
