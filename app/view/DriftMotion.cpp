#include "app/view/DriftMotion.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"

namespace app {
namespace {

constexpr double kSidewaysShare = 0.8;  // sideways legs are shorter, so the path rarely repeats

}  // namespace

void DriftMotion::Awake() {
  _selfRect = engine::Ref<engine::Transform>(transform());
  _startPos = transform()->position();
  _initialized = true;
  // Heard while disabled too, so a drift enabled under a dialog knows it is covered.
  library::Messenger::AddListener(Messages::TOOL_COVERED, this, &DriftMotion::OnCovered);
  library::Messenger::AddListener(Messages::TOOL_UNCOVERED, this, &DriftMotion::OnUncovered);
  library::Messenger::Broadcast(Messages::TOOL_COVER_ASKED);
}

void DriftMotion::OnDestroy() {
  library::Messenger::RemoveListener(Messages::TOOL_COVERED, this, &DriftMotion::OnCovered);
  library::Messenger::RemoveListener(Messages::TOOL_UNCOVERED, this, &DriftMotion::OnUncovered);
}

void DriftMotion::OnCovered() {
  _covered = true;
  HoldLoops(true);
}

void DriftMotion::OnUncovered() {
  _covered = false;
  HoldLoops(false);
}

// Paused, not killed: uncovered, the drift goes on from where it was.
void DriftMotion::HoldLoops(bool hold) {
  if (!_playing) return;
  for (engine::Sequence* loop : {&_sequence, &_sequenceX}) {
    if (!loop->IsActive()) continue;
    if (hold) loop->Pause();
    else loop->Play();
  }
  OnLoopsHeld(hold);
}

void DriftMotion::OnEnable() {
  if (StartsWhenEnabled()) StartAnim();
}

void DriftMotion::OnDisable() { Stop(); }

void DriftMotion::StartAnim() {
  if (_playing) return;
  _playing = true;
  build_ = StartRoutine(BuildLoops());
}

engine::Routine DriftMotion::BuildLoops() {
  co_await engine::Seconds(_delay);
  if (!_playing) co_return;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  _sequence = tweens.NewSequence();
  _sequenceX = tweens.NewSequence();

  const engine::Vector2 amp = _amplitude;
  if (amp.Dot(amp) >= 1e-10f) {
    const float up = _reversed ? -amp.y : amp.y;
    const float side = _reversed ? -amp.x : amp.x;
    const double sideDuration = _reversed ? _duration : kSidewaysShare * _duration;
    const bool marks = ReportsSidewaysMarks();
    engine::Ref<DriftMotion> self(this);
    auto mark = [self](SidewaysMark at) {
      return [self, at] {
        if (DriftMotion* motion = self.get()) motion->OnSidewaysMark(at);
      };
    };
    auto sideways = [&](float x, SidewaysMark at) {
      engine::Tween leg = tweens.MoveX(_selfRect, x, sideDuration).SetEase(_easeMove);
      if (marks) leg.OnComplete(mark(at));
      _sequenceX.Append(leg);
    };
    if (marks) _sequenceX.Append(tweens.Move(_selfRect, transform()->position(), 0).OnComplete(mark(SidewaysMark::LoopStart)));
    _sequence.Append(tweens.MoveY(_selfRect, _startPos.y + up, _duration).SetEase(_easeMove));
    if (_twoSided) _sequence.Append(tweens.MoveY(_selfRect, _startPos.y - up, _duration).SetEase(_easeMove));
    sideways(_startPos.x + side, SidewaysMark::Out);
    if (_twoSided) sideways(_startPos.x - side, SidewaysMark::Back);
  }
  if (_withScale) _sequence.Insert(0, tweens.Scale(_selfRect, _maxScale, _duration).SetEase(_easeMove));
  DecorateVerticalLoop(tweens, _sequence);
  _sequence.SetLoops(-1, engine::LoopType::Yoyo);
  _sequenceX.SetLoops(-1, engine::LoopType::Yoyo);
  if (_covered) HoldLoops(true);
}

void DriftMotion::Stop() {
  if (!_playing) return;
  _playing = false;
  StopRoutine(build_);  // a stop during the delay must not build the loops later
  if (_covered) OnLoopsHeld(false);  // what a held drift froze moves again for whoever drives it next
  _sequence.Pause();
  _sequenceX.Pause();
  // A scale tween of no length shows only after the tween pass; set it now so
  // a caller reading the scale at once sees 1.
  transform()->SetLocalScale(engine::Vector3::One());
  _sequence.Kill();
  _sequenceX.Kill();
  OnMotionStopped();
}

void DriftMotion::Return() {
  if (!_initialized) return;
  engine().Subsystem<engine::TweenManager>().Move(_selfRect, _startPos, 1.0);
}

void DriftMotion::DisableByClick() {
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Connect(this, [](DriftMotion& motion) { motion.SetEnabled(false); });
}

}  // namespace app
