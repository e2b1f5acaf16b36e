#pragma once
#include <string>

#include "app/themes/ThemeContent.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Localize;
class Text;
}  // namespace engine

namespace app {

class BallSettingsWidgets;
class UiBuilder;

// The card the tools' settings open on, and the parts their pages share: the
// dimmed backdrop whose tap closes the dialog, the card fitted above the menu
// bar, a page's title, the close cross, scrolled lists and their rows, and
// the picker of looks.
class SettingsCard {
 public:
  // The card fits a tablet's 1050 x 1400 canvas as well as a phone's 1080 x 1920.
  static constexpr engine::Vector2 kPanelSize{980, 1380};
  // The centre line of the titles and of the close cross, from the card's centre.
  static constexpr float kTitleY = 610;
  // The height of a button, a field or a row on the card.
  static constexpr float kRowHeight = 110;

  SettingsCard(UiBuilder& ui, BallSettingsWidgets& widgets) : ui_(ui), widgets_(widgets) {}

  // The dimmed cover of the whole screen under `root`, a button of its own.
  engine::Button* Backdrop(engine::GameObject* root);
  // The card, centred in `root`; its pages and controls go under it.
  engine::GameObject* Panel(engine::GameObject* root, engine::Vector2 size = kPanelSize);
  // A page's title, left of the close cross.
  engine::Text* Title(engine::GameObject* page, const std::string& term, float y = kTitleY);
  // The cross at the card's top right; made after the pages, it stays on top of them.
  engine::Button* CloseButton(engine::GameObject* panel, float y = kTitleY);
  // Makes `window` a clipped, dragged card over a strip named `name`, pinned
  // to its top and as wide as it; returns the strip for the caller to fill.
  engine::GameObject* ScrollWindow(engine::GameObject* window, const std::string& name, float height);
  // A scroll window whose strip stacks its rows from the top and grows with them.
  engine::GameObject* ScrolledColumn(engine::GameObject* window, const std::string& name, float height);

  // The parts of a row of a list on the card. The tapped body of the row,
  // `_choosePart`, leaves `right` free at the row's right end for its buttons.
  engine::Button* RowBody(engine::GameObject* row, float right);
  // The picture at the body's left that shows whether the row is on.
  engine::Image* RowMarker(engine::GameObject* body, float x, float size, const std::string& sprite);
  // The row's text: one line, shrunk to fit, `left` and `right` in from the
  // body's edges, never a target of taps.
  engine::Localize* RowLabel(engine::GameObject* body, const std::string& name, float left, float right);
  // A square button of the row's height with the delete picture, at its right end.
  engine::Button* DeleteButton(engine::GameObject* row, const std::string& name, float size, float iconSize);

  // The looks of `type`, one card at a time between two arrows; cards made
  // from `cardTemplate` slide in and out of the picker's clipped window.
  engine::GameObject* LookPicker(engine::GameObject* parent, const std::string& name, engine::Vector2 at, BallType type,
                                 const std::string& cardTemplate);

 private:
  UiBuilder& ui_;
  BallSettingsWidgets& widgets_;
};

}  // namespace app
