#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/Dialog.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class InputField;
class Localize;
}  // namespace engine

namespace app {

class CounterText;

// The random number tool: draws a whole number between the two bounds typed
// into its fields, both included, and counts the display up to it from the
// lower bound. A missing or misordered bound shows a message on the display.
class RandomNumberManager : public Dialog {
 public:
  static constexpr const char* kEmptyBoundKey = "random_number_error_1";
  static constexpr const char* kMisorderedKey = "random_number_error_2";
  static constexpr const char* kPressSound = "15850";
  static constexpr float kPressVolume = 0.2f;
  static constexpr float kPressSoundFrom = 8;   // seconds into the clip
  static constexpr float kPressSoundFor = 0.8f;  // seconds after the press
  static constexpr int kVibrationMs = 30;

  engine::Ref<engine::Button> _generateButton;
  // The display: a text with the term binding of the localisation package, a
  // LocalizedText and this counter, all on one object.
  engine::Ref<CounterText> generateNumberText;
  engine::Ref<engine::InputField> minNumberText;
  engine::Ref<engine::InputField> maxNumberText;

  void GenerateNumber();
  // Reads and checks the bounds into minNumber and maxNumber; false after
  // showing why not, or quietly when a field holds no number.
  bool InitNumbers();
  void ValidateMinValue(const std::string& arg);
  void ValidateMaxValue(const std::string& arg);

  int minNumber() const { return _minNumber; }
  int maxNumber() const { return _maxNumber; }
  // The number of the last accepted press.
  int lastResult() const { return _lastResult; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The sound of one press and the clip it was started with, shared with the
  // delayed stop: a pool source handed to another sound meanwhile is left alone.
  struct PressSound {
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<const engine::AudioClip> clip;
    void Stop() const;
  };

  engine::Localize* DisplayTerm() const;
  void ShowError(const char* key);
  void ClearError();
  void PlayPressSound();
  std::function<void()> PublishWhenShown(int value, int min, int max);
  static void Validate(engine::InputField* field, const std::string& arg);

  int _minNumber = 0;
  int _maxNumber = 0;
  int _lastResult = 0;
  std::vector<std::shared_ptr<PressSound>> _pressSounds;  // started, not yet cut
  std::uint64_t _minListener = 0;
  std::uint64_t _maxListener = 0;
};

}  // namespace app
