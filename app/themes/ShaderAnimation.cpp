/*
 * Animates float properties of the ball's material, choosing the effect by _ballName in Awake.
 * Sway and lava run as one looping sequence that cover_ is given to watch. Cabbage has no
 * sequence: it uses single tweens, a delayed particle start and the SHAKE_BALL message, which
 * restarts the colour drift.
 */
#include "app/themes/ShaderAnimation.hpp"

#include "app/core/Messenger.hpp"
#include "app/core/StaticMethods.hpp"
#include "app/themes/MaterialFloatTween.hpp"
#include "app/core/Messages.hpp"
#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/device/Random.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace app {
namespace {

// BallSurfaceShader.cpp reads the same property strings, so a name changed here alone would
// animate something that shader does not draw.
constexpr const char* kGrass = "_GrassManualAnim";
constexpr const char* kGlow = "_InnerOutlineGlow";
constexpr const char* kTolerance = "_ColorChangeTolerance";
constexpr float kParticleDelay = 4;

}  // namespace

void ShaderAnimation::Awake() {
  if (!_mat) {
    if (_ballName != PurchaseName::NONE) engine::Log::Warning("[ShaderAnimation] '" + gameObject()->name() + "' has no material");
    return;
  }
  switch (_ballName) {
    case PurchaseName::Ball_Soil:
    case PurchaseName::Ball_Fluffy: StartSway(); break;
    case PurchaseName::Ball_Lava: StartLava(); break;
    case PurchaseName::Ball_Cabbage: StartCabbage(); break;
    default: break;
  }
  // Cabbage and the themes without an effect leave _sequence inactive, so nothing is handed to the
  // cover.
  if (_sequence.IsActive()) cover_.Listen({&_sequence});
}


void ShaderAnimation::StartSway() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // The sway is put at 1 first, so that the loop swings between 1 and -1 rather than from the
  // resting 0.
  TweenMaterialFloat(tweens, _mat, kGrass, 1, 0);
  _sequence = tweens.NewSequence()
                  .Append(TweenMaterialFloat(tweens, _mat, kGrass, -1, 5).SetEase(engine::Ease::InOutQuad).SetDelay(0.1))
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void ShaderAnimation::StartLava() {
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  lavaRise_ = engine().random().Range(0.2f, 1.0f);
  lavaFall_ = engine().random().Range(1.0f, 2.0f);
  // Yoyo plays the pair backwards every second time: with a rise of 0.5 s and a fall of 1.5 s, the
  // glow goes up in 0.5, down in 1.5, up in 1.5, down in 0.5.
  _sequence = tweens.NewSequence()
                  .Append(TweenMaterialFloat(tweens, _mat, kGlow, 250, lavaRise_))
                  .Append(TweenMaterialFloat(tweens, _mat, kGlow, 0, lavaFall_))
                  .SetLoops(-1, engine::LoopType::Yoyo);
}

void ShaderAnimation::StartCabbage() {
  library::Messenger::AddListener(Messages::SHAKE_BALL, this, &ShaderAnimation::AnimCabbage);
  _listen = true;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  TweenMaterialFloat(tweens, _mat, kTolerance, 1, 0);
  TweenMaterialFloat(tweens, _mat, kTolerance, 0, 30);
  PlayParticlesAfter(kParticleDelay);
}

void ShaderAnimation::AnimCabbage() {
  if (!_mat) return;
  auto& tweens = engine().Subsystem<engine::TweenManager>();
  // Must come before the new rise is created, or that would be paused too. A shake during a rise
  // also halts the earlier rise, so its completion does not start a second fade.
  tweens.PauseTweensOf(_mat);
  if (engine::ParticleSystem* particles = _particle.get()) particles->Stop();
  // An earlier call still waiting would start the particles during this rise.
  StopRoutine(particleCall_);
  engine::Ref<ShaderAnimation> self(this);
  TweenMaterialFloat(tweens, _mat, kTolerance, 1, 3).OnComplete([self] {
    ShaderAnimation* effect = self.get();
    if (!effect || !effect->_mat) return;
    auto& manager = effect->engine().Subsystem<engine::TweenManager>();
    // The fades this shake paused would never play again: let them go, or every shake leaves one behind.
    manager.KillTweensOf(effect->_mat);
    // Created after the kill, which would otherwise remove it. Counted from the shake, the colour
    // peaks at 3 s, particles start at about 7 s, and the fade runs from 6 to 36 s.
    TweenMaterialFloat(manager, effect->_mat, kTolerance, 0, 30).SetDelay(3);
    effect->PlayParticlesAfter(kParticleDelay);
  });
}

void ShaderAnimation::PlayParticlesAfter(float seconds) {
  engine::Ref<engine::ParticleSystem> particles = _particle;
  particleCall_ = StartRoutine(StaticMethods::DelayedFunction(seconds, [particles] {
    if (engine::ParticleSystem* p = particles.get()) p->Play();
  }));
}

// It listens once per life: a ball made inactive stays deaf to shakes.
void ShaderAnimation::OnDisable() {
  if (!_listen || _ballName != PurchaseName::Ball_Cabbage) return;
  library::Messenger::RemoveListener(Messages::SHAKE_BALL, this, &ShaderAnimation::AnimCabbage);
  _listen = false;
}

void ShaderAnimation::OnDestroy() {
  // The cover was given the address of _sequence, so it is stopped before the sequence is killed.
  cover_.Stop();
  const bool looping = _ballName == PurchaseName::Ball_Soil || _ballName == PurchaseName::Ball_Lava ||
                       _ballName == PurchaseName::Ball_Fluffy;
  if (looping && _sequence.IsActive()) _sequence.Kill();
}

}  // namespace app
