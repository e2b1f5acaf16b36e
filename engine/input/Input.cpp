/*
 * Keeps two views of the same input: the state of keys and touches for this frame, and a queue of
 * pointer events in the order they came. NewFrame has to run before a frame's input is fed in,
 * since it clears the one-frame key sets and drops the touches that ended. The touch methods
 * update the state first and then queue the matching event, so a call that changes nothing queues
 * nothing.
 */
#include "engine/input/Input.hpp"

#include <algorithm>

namespace engine {

void Input::NewFrame() {
  // Counted up before the events are aged: one queued in frame 5 survives the step to 6 and is
  // dropped at the step to 7.
  ++frame_;
  pressed_.clear();
  released_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // One frame of grace: an event system that ran before this frame's events
  // arrived still sees them next frame.
  std::erase_if(events_, [this](const PointerEvent& e) { return e.frame + 1 < frame_; });
}

void Input::SetKey(const std::string& name, bool down) {
  if (down) {
    // Only a change from up to down counts as a press, so key repeat from a backend does not set
    // it again.
    if (held_.insert(name).second) pressed_.insert(name);
  } else if (held_.erase(name) != 0) {
    released_.insert(name);
  }
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

int Input::touchesDown() const {
  return static_cast<int>(std::count_if(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
}

// With touches Ended, Moved and Began, index 0 gives the second and index 1 the third. The pointer
// goes into the touch list, so it must not be kept past the next change of that list.
const Touch* Input::GetTouchDown(int index) const {
  if (index < 0) return nullptr;
  for (const Touch& t : touches_) {
    if (t.phase == TouchPhase::Ended) continue;
    if (index-- == 0) return &t;
  }
  return nullptr;
}

bool Input::IsDown(int fingerId) const {
  const Touch* t = FindTouch(fingerId);
  return t && t->phase != TouchPhase::Ended;
}

// A touch that ended this frame still holds its id until NewFrame removes it.
int Input::FreeFingerId() const {
  int id = 0;
  while (FindTouch(id)) ++id;
  return id;
}

void Input::Queue(PointerEvent event) {
  event.frame = frame_;
  events_.push_back(event);
}

void Input::TouchDown(int fingerId, Vector2 position) {
  if (IsDown(fingerId)) {
    TouchMove(fingerId, position);
    return;
  }
  // A finger lifted and put down again within one frame starts afresh.
  std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  touches_.push_back({fingerId, position, {}, TouchPhase::Began});
  Queue({PointerEvent::Kind::Down, fingerId, position, {}, 0});
}

void Input::TouchMove(int fingerId, Vector2 position) {
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::Ended) return;
  if (t->position == position) return;
  // Moves within a frame add up: from x 0 to 3 and then to 5 leaves a delta of 5, with one event
  // for each move.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A finger that lands and moves in the same frame stays Began, or readers of the state would
  // miss its start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  Queue({PointerEvent::Kind::Move, fingerId, position, {}, 0});
}

void Input::TouchUp(int fingerId) {
  Touch* t = Find(fingerId);
  if (!t || t->phase == TouchPhase::Ended) return;
  t->phase = TouchPhase::Ended;
  Queue({PointerEvent::Kind::Up, fingerId, t->position, {}, 0});
}

void Input::Scroll(Vector2 position, Vector2 delta) { Queue({PointerEvent::Kind::Scroll, -1, position, delta, 0}); }

void Input::ReleaseAllTouches() {
  std::vector<int> ids;
  for (const Touch& t : touches_) ids.push_back(t.fingerId);
  for (int id : ids) TouchUp(id);
}

std::vector<PointerEvent> Input::TakePointerEvents() {
  std::vector<PointerEvent> taken;
  taken.swap(events_);
  return taken;
}

std::string Input::TakeText() {
  std::string text;
  text.swap(typed_);
  return text;
}

}  // namespace engine
