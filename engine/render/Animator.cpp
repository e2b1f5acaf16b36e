/*
 * Plays clips as a state machine, one Step per frame: Update hands the frame's delta to Step,
 * which may change state, moves the clock on and writes the clip's values to the object. States,
 * parameters and the clock are shared by these methods, and parameters keep their value after a
 * transition fires. Names are checked before a state is entered, so looking up the current state
 * finds an existing entry.
 */
#include "engine/render/Animator.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

void Animator::AddState(const std::string& name, AnimationClipPtr clip, float stateSpeed) {
  states_[name] = {std::move(clip), stateSpeed};
  if (default_.empty()) default_ = name;
}

void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::SetBool(const std::string& parameter, bool value) { parameters_[parameter] = value; }

bool Animator::GetBool(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it != parameters_.end() && it->second;
}

void Animator::Play(const std::string& state) {
  if (!HasState(state)) {
    Log::Warning("[Animator] no state '" + state + "' on " + (gameObject() ? gameObject()->name() : std::string("?")));
    return;
  }
  Enter(state);
  ApplyCurrent();
}

void Animator::Enter(const std::string& state) {
  current_ = state;
  time_ = 0;
}

bool Animator::ConditionsHold(const Transition& transition) const {
  for (const Condition& c : transition.conditions)
    if (GetBool(c.parameter) != c.value) return false;
  return true;
}

void Animator::ApplyCurrent() {
  auto it = states_.find(current_);
  if (it == states_.end() || !it->second.clip || !gameObject()) return;
  const AnimationClip& clip = *it->second.clip;
  float t = time_;
  const float length = clip.length();
  // The clock itself stays unwrapped, since exit times compare against it: at 5 s a 2 s loop
  // samples 1 s. A zero length would make fmod return NaN.
  if (clip.loop() && length > 0) t = std::fmod(t, length);
  clip.Apply(*gameObject(), t);
}

void Animator::Step(float seconds) {
  if (current_.empty() && !default_.empty()) Enter(default_);
  if (current_.empty()) return;
  for (const Transition& transition : transitions_) {
    if (!transition.from.empty() && transition.from != current_) continue;
    // Going from a state to itself would restart it every frame.
    if (transition.to == current_ || !HasState(transition.to)) continue;
    if (!ConditionsHold(transition)) continue;
    if (transition.hasExitTime) {
      const auto& clip = states_[current_].clip;
      if (clip && time_ < clip->length()) continue;
    }
    Enter(transition.to);
    // One transition a step, the first added that fits; going on would test the rest against the
    // new state.
    break;
  }
  // The whole step counts for the state just entered, at its own speed.
  time_ += seconds * speed * states_[current_].speed;
  ApplyCurrent();
}

void Animator::Start() {
  if (current_.empty() && !default_.empty()) {
    Enter(default_);
    ApplyCurrent();
  }
}

void Animator::Update() { Step(engine().clock().deltaTime()); }

}  // namespace engine
