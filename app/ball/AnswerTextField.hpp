#pragma once
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class Image;
class Localize;
}  // namespace engine

namespace app {

class AllAnswersMenu;

// One row of the page of all answers: the answer's text (translated when it
// is a built-in key), its on/off marker, and its delete button.
class AnswerTextField : public engine::Component {
 public:
  engine::Ref<engine::Image> _activeImage;
  engine::Ref<engine::Button> _deleteButton;
  engine::Ref<engine::Button> _choosePart;
  engine::Ref<engine::Localize> _textLocalize;
  std::string _activeSprite;
  std::string _unActiveSprite;

  void SetParams(int id, bool active, const std::string& text);

  int id() const { return _id; }
  bool active() const { return _active; }

 protected:
  void Start() override;

 private:
  void CheckKeyOrNo(const std::string& answer);
  void DeleteRow();
  void ToggleRow();

  engine::Ref<AllAnswersMenu> _parent;
  int _id = 0;
  bool _active = false;
};

}  // namespace app
