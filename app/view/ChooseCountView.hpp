#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
}

namespace app {

class LocalizedText;

// Picks a whole number in a range with "less" and "more" buttons whose step
// grows with the number; shows it with a rate and a result made of both.
class ChooseCountView : public engine::Component {
 public:
  using ResultValueCalculator = std::function<std::int64_t(std::int64_t count, float rate)>;
  using CountChangeHandler = std::function<void(std::int64_t count, float rate)>;

  engine::Ref<LocalizedText> _countText;
  engine::Ref<engine::Button> _lessButton;
  engine::Ref<engine::Button> _moreButton;
  engine::Ref<LocalizedText> _rateText;
  engine::Ref<LocalizedText> _resultValueText;
  std::int64_t ChangeStep = 0;
  CountChangeHandler OnCountChanged;

  void Setup(float rate, std::int64_t minCount, std::int64_t maxCount, ResultValueCalculator calcResultValue = {});
  void SetCount(std::int64_t count);
  std::int64_t Count() const { return _count; }
  float Rate() const { return _rate; }

  void SetCountTextKey(std::string key);
  void SetRateTextKey(std::string key);
  void SetResultTextKey(std::string key);

  // The growing steps: "more" from 10 gives 20, "less" from 10 gives 9.
  static std::int64_t StepUp(std::int64_t count);
  static std::int64_t StepDown(std::int64_t count);

 protected:
  void Start() override;
  virtual void UpdateView();

 private:
  void More();
  void Less();
  void Changed();

  ResultValueCalculator _calcResultValue;
  std::string _countTextKey;
  std::string _rateTextKey;
  std::string _resultTextKey;
  std::int64_t _minCount = 0;
  std::int64_t _maxCount = 0;
  std::int64_t _count = 0;
  float _rate = 0;
};

}  // namespace app
