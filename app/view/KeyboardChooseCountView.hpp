/*
 * Makes the view itself the keyboard's listener, so key presses arrive as direct calls. The
 * keyboard holds a plain pointer back to the view, which is why OnDestroy has to detach it.
 */
#pragma once
#include "app/view/ChooseCountView.hpp"
#include "app/view/Keyboard.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/time/Routine.hpp"
#include "engine/time/RoutineHandle.hpp"

namespace engine {
class GameObject;
}

namespace app {

// A count chooser with a digit keyboard and a blinking caret behind the number.
class KeyboardChooseCountView : public ChooseCountView, public Keyboard::ICallback {
 public:
  engine::Ref<engine::GameObject> _caretObject;
  engine::Ref<engine::Button> _keyboardButton;

  Keyboard* GetKeyboard() const { return _keyboard.get(); }
  void SetKeyboard(Keyboard* keyboard);

  void OnNumberInput(int number) override;
  void OnDeleteNumber() override;
  void OnVisibilityChanged(bool visible) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void UpdateView() override;

 private:
  engine::Routine Blink();
  engine::Routine PlaceCaret();
  void ShowCaret(bool shown);

  // Taken in Awake; PlaceCaret keeps its y and replaces x.
  engine::Vector3 _caretInitPosition;
  // Names a running routine only while _blinking is true.
  engine::RoutineHandle _caretUpdateCoroutine;
  bool _blinking = false;
  engine::Ref<Keyboard> _keyboard;
};

}  // namespace app
