#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"

namespace app {

class ThemesSetup;

// Makes one part of a themed view follow the current ball theme: a picture
// target shows the theme's art, a colour target picks its light or dark
// colour.
class ThemesChecker : public engine::Component {
 public:
  enum class TargetType : std::int32_t {
    BG = 0,
    TEXT = 1,
    BALL = 2,
    BALLBACK = 3,
    TEXTPANEL = 4,
    SHADOW = 5,
    PIECES_BACK = 6,
    BGCOIN = 7,
    PIECES_FORWARD = 8,
    PIECES_3 = 9,
    IMAGE_THEME = 10
  };

  const ThemesSetup* _setup = nullptr;  // static-lifetime catalogue; templates set &ThemeCatalogue()
  TargetType _target = TargetType::BALL;
  bool _yoyo = false;
  engine::Color lightColor = engine::Color::White();
  engine::Color darkColor = engine::Color::Black();

  void CheckTheme();

  bool initialized() const { return _initialized; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowArt(const std::string& art);
  void TakeColour(bool onImage);
  void Bob(bool on);
  void Warn(const std::string& what);

  bool _initialized = false;
  bool subscribed_ = false;
  bool warned_ = false;
};

}  // namespace app
