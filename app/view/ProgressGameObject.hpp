#pragma once
#include <functional>

#include "app/view/IPoolable.hpp"
#include "engine/scene/Component.hpp"

namespace engine {
class GameObject;
}

namespace app {

// Maps a raw progress (0..1) to the one applied.
class IInterpolator {
 public:
  virtual ~IInterpolator() = default;
  virtual float Apply(float a) = 0;
};

// Advances a progress from 0 to 1 over `Duration` seconds and applies it to
// the view each frame; at 1 the run ends and the completion handler hears of it.
class ProgressGameObject : public engine::Component, public IPoolable {
 public:
  using CompleteHandler = std::function<void(engine::GameObject*)>;

  void Reset() override;
  virtual void Run(CompleteHandler completeHandler);
  virtual void Stop();

  float Progress() const { return _progress; }
  void SetProgress(float progress);
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  IInterpolator* Interpolator = nullptr;  // owned by whoever sets it
  bool active() const { return _active; }
  void SetOnComplete(CompleteHandler handler) { _onComplete = std::move(handler); }

 protected:
  virtual void OnProgressChange(float progress) = 0;
  void Update() override;

 private:
  void ApplyProgress();

  bool _active = false;
  float _duration = 0.6f;
  float _progress = 0;
  CompleteHandler _onComplete;
};

}  // namespace app
