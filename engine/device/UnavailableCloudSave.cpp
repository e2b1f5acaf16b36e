/*
 * A constant answer, with no state that could change it.
 */
#include "engine/device/UnavailableCloudSave.hpp"

namespace engine {

bool UnavailableCloudSave::IsAvailable() const { return false; }

}  // namespace engine
