/*
 * Measures text character by character, rounding each width before adding: three of 7.4 give 21,
 * not 22.
 */
#include "app/view/ViewUtils.hpp"

#include <cmath>
#include <string>

#include "app/view/CamResizer.hpp"
#include "engine/ui/Text.hpp"

namespace app {

float ViewUtils::ScreenHalfHeight() { return CamResizer::ScreenHalfHeight(); }

float ViewUtils::GetOneLineTextWidth(const engine::Text& text) {
  const std::string& s = text.text();
  const float size = static_cast<float>(text.EffectiveFontSize());
  float width = 0;
  for (std::size_t i = 0; i < s.size();) {
    // UTF-8 continuation bytes have the top bits 10, so a two-byte character is measured whole,
    // not split.
    std::size_t length = 1;  // one UTF-8 character at a time
    while (i + length < s.size() && (static_cast<unsigned char>(s[i + length]) & 0xC0) == 0x80) ++length;
    width += std::round(engine::Text::Measure(s.substr(i, length), size).x);
    i += length;
  }
  return width;
}

}  // namespace app
