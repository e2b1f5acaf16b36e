/*
 * Availability is a plain flag; changing it emits no signal by itself.
 */
#include "engine/device/FakeCloudSave.hpp"

namespace engine {

FakeCloudSave::FakeCloudSave(bool available) : available_(available) {}

bool FakeCloudSave::IsAvailable() const { return available_; }

void FakeCloudSave::SetAvailable(bool available) { available_ = available; }

}  // namespace engine
