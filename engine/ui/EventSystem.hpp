#pragma once
#include <map>

#include "engine/input/Input.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class GameObject;
class UiSystem;

// Turns pointer events into widget events: down, up, click (a release over
// the very handler that was pressed), drag (begin, drag, end, once the
// pointer has moved `dragThreshold` pixels) and scroll. Each goes to the
// nearest handler from the topmost graphic under the pointer upwards.
class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // screen pixels

  void Handle(const PointerEvent& event);
  // Lets go of every pointer (a scene load): presses end, drags end.
  void CancelAll();

  GameObject* selected() const { return selected_.get(); }
  // Deselects the previous selection first (it is told through IDeselectHandler).
  void SetSelected(GameObject* object);

  bool IsPointerPressed(int pointerId) const { return pointers_.count(pointerId) != 0; }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool eligibleForClick = true;
  };
  void Down(const PointerEvent& event);
  void Move(const PointerEvent& event);
  void Up(const PointerEvent& event);
  void Scroll(const PointerEvent& event);
  GameObject* HitObject(Vector2 position) const;

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
