#include "app/view/ProgressGameObject.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace app {

void ProgressGameObject::Reset() { _progress = 0; }

void ProgressGameObject::ApplyProgress() {
  OnProgressChange(Interpolator ? Interpolator->Apply(_progress) : _progress);
}

void ProgressGameObject::Run(CompleteHandler completeHandler) {
  Reset();
  _onComplete = std::move(completeHandler);
  if (_duration > 0) {
    _progress = 0;
    _active = true;
  } else {
    // Nothing to animate: the end state at once, and no run to complete.
    _progress = 1;
    _active = false;
  }
  ApplyProgress();
}

void ProgressGameObject::Stop() { _active = false; }

void ProgressGameObject::SetProgress(float progress) {
  _progress = std::clamp(progress, 0.0f, 1.0f);
  ApplyProgress();
}

void ProgressGameObject::Update() {
  if (!_active) return;
  _progress = std::clamp(_progress + engine().clock().deltaTime() / _duration, 0.0f, 1.0f);
  // Within float noise of the end counts as the end, or a 0.6 s run summed
  // in 1/60 s steps could end one frame late.
  if (_progress >= 1.0f - 1e-5f) _progress = 1;
  ApplyProgress();
  if (_progress >= 1) {
    _active = false;
    if (_onComplete) _onComplete(gameObject());
  }
}

}  // namespace app
