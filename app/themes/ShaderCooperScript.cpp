/*
 * Builds two endless tween loops on one material, one for its inner outline alpha and one for its
 * shine location, and lets the cover helper pause and resume both. Without a material nothing is
 * built.
 */
#include "app/themes/ShaderCooperScript.hpp"

#include "app/themes/MaterialFloatTween.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace app {

void ShaderCooperScript::Awake() {
  if (!_cooperShader) {
    engine::Log::Warning("[ShaderCooperScript] '" + gameObject()->name() + "' has no material");
    return;
  }
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  _sequence1 = tweens.NewSequence()
                   .Append(TweenMaterialFloat(tweens, _cooperShader, "_InnerOutlineAlpha", 1, 5))
                   .Append(TweenMaterialFloat(tweens, _cooperShader, "_InnerOutlineAlpha", 0, 2))
                   .SetLoops(-1, engine::LoopType::Yoyo);
  // Drawn once per instance, so its sweeps keep one rhythm.
  shinePause_ = engine().random().Range(3.0f, 5.0f);
  _sequence2 = tweens.NewSequence()
                   .Append(TweenMaterialFloat(tweens, _cooperShader, "_ShineLocation", 0, 1.2))
                   .AppendInterval(shinePause_)
                   .SetLoops(-1, engine::LoopType::Restart);
  // Comes after both sequences are built, because Listen may already bring a pause for them.
  cover_.Listen({&_sequence1, &_sequence2});
}

void ShaderCooperScript::OnDestroy() {
  cover_.Stop();
  if (_sequence1.IsActive()) _sequence1.Kill();
  if (_sequence2.IsActive()) _sequence2.Kill();
}

}  // namespace app
