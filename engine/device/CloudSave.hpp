#pragma once
#include "engine/base/Signal.hpp"

namespace engine {

// The platform's cloud save service: only its notifications are used.
class CloudSave {
 public:
  virtual ~CloudSave() = default;
  virtual bool IsAvailable() const = 0;
  Signal<> synchronizationComplete;
  Signal<> userChanged;
  Signal<> savedDataChanged;
};

}  // namespace engine
