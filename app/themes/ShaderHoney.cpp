#include "app/themes/ShaderHoney.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/themes/MaterialFloatTween.hpp"
#include "app/themes/ShaderLoopsHold.hpp"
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
  _sequence = tweens.NewSequence()
                  .AppendInterval(1)
                  .Append(TweenMaterialFloat(tweens, _honeyShader, "_ShineLocation", 1, 1))
                  .AppendInterval(3)
                  .Append(TweenMaterialFloat(tweens, _honeyShader, "_ShineLocation", 0, 2))
                  .AppendInterval(1)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  library::Messenger::AddListener(Messages::TOOL_COVERED, this, &ShaderHoney::OnCovered);
  library::Messenger::AddListener(Messages::TOOL_UNCOVERED, this, &ShaderHoney::OnUncovered);
  coverListening_ = true;
  // A look put on under its settings dialog starts covered.
  library::Messenger::Broadcast(Messages::TOOL_COVER_ASKED);
}

void ShaderHoney::OnCovered() { HoldShaderLoops({&_sequence}, true); }
void ShaderHoney::OnUncovered() { HoldShaderLoops({&_sequence}, false); }

void ShaderHoney::OnDestroy() {
  if (coverListening_) {
    library::Messenger::RemoveListener(Messages::TOOL_COVERED, this, &ShaderHoney::OnCovered);
    library::Messenger::RemoveListener(Messages::TOOL_UNCOVERED, this, &ShaderHoney::OnUncovered);
    coverListening_ = false;
  }
  if (_sequence.IsActive()) _sequence.Kill();
}

}  // namespace app
