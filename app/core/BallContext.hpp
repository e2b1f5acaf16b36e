#pragma once
#include "app/core/Context.hpp"

namespace app {

// The context component the app's scene carries.
class BallContext : public Context {};

}  // namespace app
