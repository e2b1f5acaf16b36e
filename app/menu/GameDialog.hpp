#pragma once
#include <cstdint>

namespace app {

// The tools of the main screen.
enum class GameDialog : std::int32_t { Ball = 0, Fingers = 1, Coin = 2, Random = 3, Roulette = 4 };

}  // namespace app
