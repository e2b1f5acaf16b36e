#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace app {

class RouletteCreateMenu;

// The editor's add-row controls: a text field and its add button, usable
// exactly while the wheel has room for another row. The editor refreshes
// them after every change of rows and at every opening.
class AddRowElement : public engine::Component {
 public:
  engine::Ref<engine::Button> _addButton;

  void SubmitText();
  void SetEnabled();

  engine::InputField* input();

 protected:
  void Start() override;

 private:
  RouletteCreateMenu* Editor();

  engine::Ref<engine::InputField> _input;
  engine::Ref<RouletteCreateMenu> _parent;
};

}  // namespace app
