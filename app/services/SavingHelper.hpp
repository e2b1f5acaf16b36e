#pragma once
#include "engine/base/Signal.hpp"
#include "engine/scene/Component.hpp"

namespace app {

// Connects to the platform's cloud save service while active.
class SavingHelper : public engine::Component {
 public:
  static constexpr const char* DATA_KEY = "data";
  static constexpr const char* SAVING_DATA_TIME_KEY = "SavingHelper_save_time";

  bool Available() const { return available_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The three notifications; nothing needs them yet.
  virtual void OnSynchronizationComplete() {}
  virtual void OnUserChanged() {}
  virtual void OnSavedDataChanged() {}

 private:
  bool available_ = false;
  engine::Signal<>::Connection syncConnection_ = 0;
  engine::Signal<>::Connection userConnection_ = 0;
  engine::Signal<>::Connection dataConnection_ = 0;
};

}  // namespace app
