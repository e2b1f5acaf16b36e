#pragma once

namespace engine {
class Text;
}

namespace app {

class ViewUtils {
 public:
  static float ScreenHalfHeight();
  // The width of the text's string on one line: each character's advance at
  // the font size the text's layout chose, in whole pixels.
  static float GetOneLineTextWidth(const engine::Text& text);
};

}  // namespace app
