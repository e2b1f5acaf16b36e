#pragma once
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Localize;
}  // namespace engine

namespace app {

// One wheel in the list of wheels: its name (translated when it is a built-in
// term), a tap on it makes it the current wheel, and its edit and delete
// buttons. Deleting asks nothing: it removes one wheel and saves at once.
class RouletteTemplate : public engine::Component {
 public:
  engine::Ref<engine::Localize> _name;
  engine::Ref<engine::Button> _choosePart;
  engine::Ref<engine::Button> _editBtn;
  engine::Ref<engine::Button> _deleteBtn;
  // Shown on the view of the wheel the roulette tool shows now.
  engine::Ref<engine::GameObject> _currentMark;

  void CreateTemplateView(const std::string& title, int id, bool term);
  void SetCurrent(bool current);
  void ChooseRoulette();
  void EditTemplate();
  void DeleteTemplate();

  int id() const { return _id; }

 protected:
  void Start() override;

 private:
  int _id = 0;
};

}  // namespace app
