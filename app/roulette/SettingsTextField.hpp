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

class RouletteCreateMenu;

// One row of the wheel editor: the row's text (translated when it is a
// built-in term), its on/off marker, and its delete button. A tap on the row
// switches it on or off, never leaving fewer than two rows on.
class SettingsTextField : public engine::Component {
 public:
  engine::Ref<engine::Image> _activeImage;
  std::string _activeSprite;
  std::string _unActiveSprite;
  engine::Ref<engine::Button> _deleteButton;
  engine::Ref<engine::Button> _choosePart;
  engine::Ref<engine::Localize> _text;

  void SetId(int id, bool active, const std::string& text, bool term);
  void ToggleRow();
  void DeleteRow();

  int id() const { return _id; }
  bool active() const { return _active; }

 protected:
  void Start() override;

 private:
  RouletteCreateMenu* Editor();
  void ShowState();

  engine::Ref<RouletteCreateMenu> _parent;
  int _id = 0;
  bool _active = false;
};

}  // namespace app
