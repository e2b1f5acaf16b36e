#pragma once
#include "engine/scene/Component.hpp"

namespace app {

// The app's own locale and text tables. Lives on the context's object.
class LocaleHelper : public engine::Component {};

}  // namespace app
