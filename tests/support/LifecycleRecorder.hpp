#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace test {

// A component that writes every lifecycle step it receives into a shared
// journal as "<label>.<Step>", so tests can assert on the exact order.
class LifecycleRecorder : public engine::Component {
 public:
  LifecycleRecorder(std::vector<std::string>& journal, std::string label, int order = 0)
      : journal_(journal), label_(std::move(label)), order_(order) {}

  int ExecutionOrder() const override { return order_; }
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { journal_.push_back(label_ + "." + step); }

  std::vector<std::string>& journal_;
  std::string label_;
  int order_;
};

}  // namespace test
