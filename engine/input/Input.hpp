#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen. Positions are screen pixels, origin at the
// bottom left, y growing upwards.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// What the event system consumes: every change of a pointer in the order it
// happened, so a press and release within one frame still make a click.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Scroll };
  Kind kind = Kind::Down;
  int pointerId = 0;
  Vector2 position;
  Vector2 scrollDelta;  // wheel steps, y up
  std::uint64_t frame = 0;
};

// The input state of the current frame. Backends and scripts feed it during
// the frame's input phase; components read it in their steps.
class Input {
 public:
  // Forgets what went down or up during the previous frame; lifted touches
  // leave the list, the others become stationary until they move.
  void NewFrame();

  void SetKey(const std::string& name, bool down);
  bool GetKey(const std::string& name) const { return held_.count(name) != 0; }
  bool GetKeyDown(const std::string& name) const { return pressed_.count(name) != 0; }
  bool GetKeyUp(const std::string& name) const { return released_.count(name) != 0; }
  // The phone's back key (Escape on a desktop).
  bool backPressed() const { return GetKeyDown("back"); }

  // Touches. A finger id that is already down moves instead; an unknown id
  // is ignored by TouchMove and TouchUp.
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId);
  void Scroll(Vector2 position, Vector2 delta);
  // Lifts every finger (focus lost, scene reset).
  void ReleaseAllTouches();
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // In the order the fingers went down; index < touchCount().
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // Touches still down: one lifted in this frame is left out, so a button
  // released by a finger does not count that finger as resting.
  int touchesDown() const;
  // The index-th of the touches still down, in the order they went down; none past the last.
  const Touch* GetTouchDown(int index) const;
  const Touch* FindTouch(int fingerId) const;
  bool IsDown(int fingerId) const;
  // The lowest id no finger on the screen holds.
  int FreeFingerId() const;

  // Pointer events not yet taken by the event system. Events nobody takes
  // are dropped after a frame.
  std::vector<PointerEvent> TakePointerEvents();

  // Acceleration in g (phone upright at rest reads about (0, -1, 0)).
  const Vector3& acceleration() const { return acceleration_; }
  void SetAcceleration(const Vector3& g) { acceleration_ = g; }

  // Screen size in pixels, which touch positions refer to.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

  // Text typed since the focused field last took it (UTF-8).
  void AddText(const std::string& utf8) { typed_ += utf8; }
  std::string TakeText();
  // Whether a text field wants the on-screen keyboard; backends follow it.
  void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
  bool textInputWanted() const { return textInputWanted_; }
  // The keyboard that field asks for: a phone shows digits for a number.
  // SDL 2 has no way to choose one, so today only a platform's own glue can follow it.
  enum class TextInputKind { Text, Number };
  void SetTextInputKind(TextInputKind kind) { textInputKind_ = kind; }
  TextInputKind textInputKind() const { return textInputKind_; }

  std::uint64_t frame() const { return frame_; }

 private:
  Touch* Find(int fingerId);
  void Queue(PointerEvent event);

  std::set<std::string> held_;
  std::set<std::string> pressed_;
  std::set<std::string> released_;
  std::vector<Touch> touches_;
  std::vector<PointerEvent> events_;
  Vector3 acceleration_{};
  Vector2 screenSize_{1080, 1920};
  std::string typed_;
  bool textInputWanted_ = false;
  TextInputKind textInputKind_ = TextInputKind::Text;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
