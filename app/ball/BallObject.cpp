#include "app/ball/BallObject.hpp"

#include "app/ball/BallManagerDialog.hpp"

namespace app {

void BallObject::SetParent(BallManagerDialog& parent) {
  parent.SetBall(_answerText, _button, _parentAnswer, _anim, _textPanel, _moving);
}

}  // namespace app
