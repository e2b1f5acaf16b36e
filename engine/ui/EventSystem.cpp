/*
 * Keeps one map entry per pressed pointer, holding the handlers chosen at the press, and turns raw
 * events into calls on them. Down fills the entry, Move starts and feeds the drag, and Up removes
 * the entry before it sends the release, the click and the end of the drag. A move or release
 * without an entry is ignored, so a pointer that hovers unpressed sends nothing. Scroll needs no
 * press and leaves no state behind.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/EventHandlerSearch.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

GameObject* EventSystem::HitObject(Vector2 position) const {
  return ui_.RaycastObject(position);
}

void EventSystem::Handle(const PointerEvent& event) {
  switch (event.kind) {
    case PointerEvent::Kind::Down: Down(event); break;
    case PointerEvent::Kind::Move: Move(event); break;
    case PointerEvent::Kind::Up: Up(event); break;
    case PointerEvent::Kind::Scroll: Scroll(event); break;
  }
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* previous = selected_.get();
  if (previous == object) return;
  // Stored before the old object is told, so its OnDeselect already sees the new selection.
  selected_ = object;
  if (previous) SendTo<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Down(const PointerEvent& event) {
  // A second press of an id that is still held first ends the old one, so its handlers get their
  // release before the entry is reset.
  if (pointers_.count(event.pointerId)) Up({PointerEvent::Kind::Up, event.pointerId, event.position, {}, 0});
  Pointer& p = pointers_[event.pointerId];
  p.data = {};
  p.data.pointerId = event.pointerId;
  p.data.position = p.data.pressPosition = event.position;
  GameObject* hit = HitObject(event.position);
  p.data.hitObject = hit;

  // A press anywhere outside the selection ends it (an input field stops editing).
  GameObject* selectable = FindHandlerObject<Selectable>(hit);
  if (selected_.get() && selectable != selected_.get()) SetSelected(nullptr);

  GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
  if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
  p.press = press;
  // Looked up apart from the press: a button inside a list can hold the press while the list holds
  // the drag.
  p.drag = FindHandlerObject<IDragHandler>(hit);
  p.eligibleForClick = true;
  if (press) SendTo<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(const PointerEvent& event) {
  auto it = pointers_.find(event.pointerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  p.data.delta = event.position - p.data.position;
  p.data.position = event.position;
  p.data.hitObject = HitObject(event.position);
  GameObject* drag = p.drag.get();
  if (!drag) return;
  // Distance counts from the press, not the last move, so slow movement adds up: with a threshold
  // of 10, moving from (0,0) to (6,0) does nothing, and going on to (6,8) gives 10 and starts the
  // drag.
  if (!p.data.dragging && (event.position - p.data.pressPosition).Magnitude() >= dragThreshold) {
    p.data.dragging = true;
    SendTo<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    // Dragging something else (the list under a button) takes the press away.
    if (GameObject* press = p.press.get(); press && press != drag) {
      SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.press.reset();
    }
    // A click stays possible only when the dragged object is also the pressed one.
    p.eligibleForClick = p.press.get() != nullptr;
  }
  if (p.data.dragging) SendTo<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Up(const PointerEvent& event) {
  auto it = pointers_.find(event.pointerId);
  if (it == pointers_.end()) return;
  // A copy, because the entry is erased before the handlers run and they still need its data.
  Pointer p = it->second;
  pointers_.erase(it);
  p.data.delta = event.position - p.data.position;
  p.data.position = event.position;
  GameObject* hit = HitObject(event.position);
  p.data.hitObject = hit;
  if (GameObject* press = p.press.get()) {
    SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (p.eligibleForClick && FindHandlerObject<IPointerClickHandler>(hit) == press)
      SendTo<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  }
  if (p.data.dragging)
    if (GameObject* drag = p.drag.get())
      SendTo<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
}

void EventSystem::Scroll(const PointerEvent& event) {
  PointerEventData data;
  data.pointerId = event.pointerId;
  data.position = event.position;
  data.scrollDelta = event.scrollDelta;
  GameObject* hit = HitObject(event.position);
  data.hitObject = hit;
  if (GameObject* target = FindHandlerObject<IScrollHandler>(hit))
    SendTo<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::CancelAll() {
  // Up erases from the map, so the ids are collected first rather than erased under the loop.
  std::vector<int> ids;
  for (const auto& [id, p] : pointers_) ids.push_back(id);
  for (int id : ids) {
    Pointer& p = pointers_[id];
    // Lets Up send the release and the end of the drag without a click.
    p.eligibleForClick = false;
    Up({PointerEvent::Kind::Up, id, p.data.position, {}, 0});
  }
}

}  // namespace engine
