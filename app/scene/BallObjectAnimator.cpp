#include "app/scene/BallObjectAnimator.hpp"

#include <memory>

#include "engine/render/AnimationClip.hpp"
#include "engine/render/Animator.hpp"

namespace app {
namespace {

using Clip = engine::AnimationClip;

constexpr float kRevealTime = 0.45f;
constexpr float kLeanTime = 1.6f;

std::shared_ptr<Clip> Reveal(const char* name, float fromY) {
  auto clip = std::make_shared<Clip>(name);
  const char* panel = BallObjectAnimator::kPanelPath;
  clip->AddTrack(panel, {{0, 0.4f}, {kRevealTime * 0.6f, 1.08f}, {kRevealTime, 1.0f}}, Clip::LocalScaleUniform());
  clip->AddTrack(panel, {{0, fromY}, {kRevealTime * 0.6f, 0}, {kRevealTime, 0}}, Clip::LocalPositionY());
  // The shake ends upright: a lean left over from before it would look like a fault.
  clip->AddTrack(BallObjectAnimator::kBallPath, {{0, 0}}, Clip::RotationZ());
  return clip;
}

// A lean and back: ends upright, so a change of side never jumps.
std::shared_ptr<Clip> Lean(const char* name, float degrees) {
  auto clip = std::make_shared<Clip>(name);
  clip->AddTrack(BallObjectAnimator::kBallPath, {{0, 0}, {kLeanTime / 2, degrees}, {kLeanTime, 0}}, Clip::RotationZ());
  return clip;
}

}  // namespace

void BallObjectAnimator::Setup(engine::Animator& animator) {
  auto idle = std::make_shared<Clip>("Idle");
  idle->AddTrack(kBallPath, {{0, 0}}, Clip::RotationZ());
  animator.AddState("Idle", idle);
  animator.AddState("triangleAnim", Reveal("triangleAnim", kRevealDrop));
  animator.AddState("triangleAnimDown", Reveal("triangleAnimDown", -kRevealDrop));
  animator.AddState("LeanLeft", Lean("LeanLeft", kLeanDegrees));
  animator.AddState("LeanRight", Lean("LeanRight", -kLeanDegrees));
  // Every change waits for the clip playing to end, so a reveal is never cut short.
  animator.AddTransition({"", "LeanLeft", {{"Left", true}}, true});
  animator.AddTransition({"", "LeanRight", {{"Right", true}}, true});
  animator.AddTransition({"", "Idle", {{"Left", false}, {"Right", false}}, true});
}

}  // namespace app
