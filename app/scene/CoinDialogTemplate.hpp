#pragma once
#include "engine/math/Vector3.hpp"
#include "engine/tween/AnimationCurve.hpp"

namespace engine {
class Scene;
}

namespace app {

// The coin tool: its dialog, the coin's scene (the coin, its shadow and the
// light it turns in) and the sparks of the top of a throw.
class CoinDialogTemplate {
 public:
  static constexpr const char* kDialog = "CoinManagerDialog";
  static constexpr const char* kGame = "CoinGame";
  static constexpr const char* kSparks = "CoinSparks";
  static constexpr float kCoinRadius = 1.35f;
  static constexpr float kCoinThickness = 0.16f;
  // The shadow under the coin at rest, and where it has gone with the coin at
  // the top: sideways and back along the table, away from the light.
  static constexpr engine::Vector3 kShadowRest{0.1f, -2.3f, 0.4f};
  static constexpr engine::Vector3 kShadowTarget{0.55f, -2.05f, 0.9f};

  // The rise slows as a thrown thing does (height 1 - (1 - t)²), the fall
  // speeds up again (t²), and the spin runs fast from the hand and eases to
  // about half that speed as the coin comes down onto the table.
  static engine::AnimationCurve MoveEaseUp();
  static engine::AnimationCurve MoveEaseDown();
  static engine::AnimationCurve RotateEase();

  static void Register(engine::Scene& scene);
  // Everything the coin tool makes: these and the coin settings.
  static void RegisterTool(engine::Scene& scene);
};

}  // namespace app
