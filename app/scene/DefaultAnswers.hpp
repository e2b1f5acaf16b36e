#pragma once
#include "app/ball/BallAnswerSetup.hpp"

namespace app {

// The built-in answer set: the nineteen answer keys, all switched on. It is
// both the read-only defaults and the live set as shipped.
BallAnswerSetup DefaultAnswers();

}  // namespace app
