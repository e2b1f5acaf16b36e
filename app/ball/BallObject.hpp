#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Localize;
class Transform;
}  // namespace engine

namespace app {

class BallManagerDialog;

// Root of a themed ball object: hands the ball's parts to the ball dialog.
class BallObject : public engine::Component {
 public:
  engine::Ref<engine::Image> _textPanel;
  engine::Ref<engine::Localize> _answerText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _parentAnswer;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Transform> _moving;

  void SetParent(BallManagerDialog& parent);
  // A new look replaces this ball, hidden and waiting for the frame's end to
  // be destroyed: its pictures let go of their art now, so the new ball's
  // art is not made while this one's is still held.
  void LetGoOfArt();
};

}  // namespace app
