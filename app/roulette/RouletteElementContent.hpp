#pragma once
#include <string>

#include "engine/math/Color.hpp"

namespace app {

// One row of a wheel: its text (a built-in term or the user's own words),
// whether it gets a sector, and the colour of that sector.
struct RouletteElementContent {
  std::string Text;
  bool Active = false;
  engine::Color Color = engine::Color::Clear();

  // The empty row a wheel grows before the editor fills it in.
  RouletteElementContent() = default;
  RouletteElementContent(std::string text, const engine::Color& color) : Text(std::move(text)), Active(true), Color(color) {}
  RouletteElementContent(std::string text, bool active, const engine::Color& color)
      : Text(std::move(text)), Active(active), Color(color) {}

  bool operator==(const RouletteElementContent&) const = default;

  template <typename V>
  void VisitFields(V& v) {
    v("Text", Text);
    v("Active", Active);
    ColorFields color{Color};
    v("Color", color);
  }

 private:
  // The stored colour is an object of four floats; this lists them in place.
  struct ColorFields {
    engine::Color& color;
    template <typename V>
    void VisitFields(V& v) {
      v("r", color.r);
      v("g", color.g);
      v("b", color.b);
      v("a", color.a);
    }
  };
};

}  // namespace app
