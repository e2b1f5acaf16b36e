#pragma once
#include "engine/scene/Component.hpp"

namespace engine {

// Clips its children to its rect: nothing outside is drawn or hit.
class RectMask2D : public Component {};

}  // namespace engine
