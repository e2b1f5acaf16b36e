#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

// A state machine of clips: named states, boolean parameters, and
// transitions that fire when their conditions hold. Entering a state (by a
// transition or by Play) starts its clip from the beginning.
class Animator : public Component {
 public:
  struct Condition {
    std::string parameter;
    bool value = true;
  };
  struct Transition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;  // waits until the current clip has played once
  };

  // The first state added is the default state.
  void AddState(const std::string& name, AnimationClipPtr clip, float speed = 1.0f);
  void AddTransition(Transition transition);
  bool HasState(const std::string& name) const { return states_.count(name) != 0; }

  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;

  // Enters `state` now (restarting it if it is the current one); an unknown
  // name logs and changes nothing.
  void Play(const std::string& state);
  const std::string& currentState() const { return current_; }
  // Seconds into the current state's clip (unwrapped).
  float stateTime() const { return time_; }

  // Advances by `seconds`: checks transitions, then moves the clip on and
  // applies it. Update calls it with the frame's delta.
  void Step(float seconds);

  float speed = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct State {
    AnimationClipPtr clip;
    float speed = 1.0f;
  };
  void Enter(const std::string& state);
  void ApplyCurrent();
  bool ConditionsHold(const Transition& transition) const;

  std::map<std::string, State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> parameters_;
  std::string default_;
  std::string current_;
  float time_ = 0;
};

}  // namespace engine
