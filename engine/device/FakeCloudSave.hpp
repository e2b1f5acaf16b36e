#pragma once
#include "engine/device/CloudSave.hpp"

namespace engine {

// Cloud save for tests: availability is set by the test, which also emits the
// inherited signals itself to play the service's notifications.
class FakeCloudSave final : public CloudSave {
 public:
  explicit FakeCloudSave(bool available = true);
  bool IsAvailable() const override;
  void SetAvailable(bool available);

 private:
  bool available_;
};

}  // namespace engine
