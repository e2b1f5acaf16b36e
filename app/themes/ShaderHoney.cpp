/*
 * Runs one endless back-and-forth loop over the material's shine location, handed to the cover
 * helper for pausing and killed on destroy.
 */
#include "app/themes/ShaderHoney.hpp"

#include "app/themes/MaterialFloatTween.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace app {

void ShaderHoney::Awake() {
  if (!_honeyShader) {
    engine::Log::Warning("[ShaderHoney] '" + gameObject()->name() + "' has no material");
    return;
  }
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // Yoyo replays the steps backwards, so the interval of 1 at either end is met twice in a row, a
  // rest of 2 at each turn.
  _sequence = tweens.NewSequence()
                  .AppendInterval(1)
                  .Append(TweenMaterialFloat(tweens, _honeyShader, "_ShineLocation", 1, 1))
                  .AppendInterval(3)
                  .Append(TweenMaterialFloat(tweens, _honeyShader, "_ShineLocation", 0, 2))
                  .AppendInterval(1)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  cover_.Listen({&_sequence});
}

void ShaderHoney::OnDestroy() {
  cover_.Stop();
  if (_sequence.IsActive()) _sequence.Kill();
}

}  // namespace app
