#include "app/themes/ShaderCooperScript.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/themes/MaterialFloatTween.hpp"
#include "app/themes/ShaderLoopsHold.hpp"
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
  shinePause_ = engine().random().Range(3.0f, 5.0f);
  _sequence2 = tweens.NewSequence()
                   .Append(TweenMaterialFloat(tweens, _cooperShader, "_ShineLocation", 0, 1.2))
                   .AppendInterval(shinePause_)
                   .SetLoops(-1, engine::LoopType::Restart);
  library::Messenger::AddListener(Messages::TOOL_COVERED, this, &ShaderCooperScript::OnCovered);
  library::Messenger::AddListener(Messages::TOOL_UNCOVERED, this, &ShaderCooperScript::OnUncovered);
  coverListening_ = true;
  // A look put on under its settings dialog starts covered.
  library::Messenger::Broadcast(Messages::TOOL_COVER_ASKED);
}

void ShaderCooperScript::OnCovered() { HoldShaderLoops({&_sequence1, &_sequence2}, true); }
void ShaderCooperScript::OnUncovered() { HoldShaderLoops({&_sequence1, &_sequence2}, false); }

void ShaderCooperScript::OnDestroy() {
  if (coverListening_) {
    library::Messenger::RemoveListener(Messages::TOOL_COVERED, this, &ShaderCooperScript::OnCovered);
    library::Messenger::RemoveListener(Messages::TOOL_UNCOVERED, this, &ShaderCooperScript::OnUncovered);
    coverListening_ = false;
  }
  if (_sequence1.IsActive()) _sequence1.Kill();
  if (_sequence2.IsActive()) _sequence2.Kill();
}

}  // namespace app
