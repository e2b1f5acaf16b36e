#pragma once
#include "engine/device/CloudSave.hpp"

namespace engine {

// Cloud save where the platform has none: never available, its signals never fire.
class UnavailableCloudSave final : public CloudSave {
 public:
  bool IsAvailable() const override;
};

}  // namespace engine
