#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// Lives on the context's object. Does nothing on a redundant copy of that object.
class SoundPlayer : public engine::Component {};

}  // namespace app
