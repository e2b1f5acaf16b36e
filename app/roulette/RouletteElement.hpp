#pragma once
#include <string>

#include "app/core/Bundle.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Text;
}

namespace app {

// One sector of a wheel: a radially filled disc in its row's colour with
// its label. On the wheel of the roulette tool it follows the spins through
// the bus: the winner slides out while the other labels fade, and everything
// comes back at the next press. A sector outside that wheel (the editor's
// preview) only shows.
class RouletteElement : public engine::Component {
 public:
  static constexpr float kWinDistance = 30;  // world units the winner slides out
  static constexpr double kWinTime = 1;
  static constexpr double kRescaleTime = 0.3;
  // The label's centre lies this many times closer to the centre than the
  // image is high: about two thirds of the way out along the radius.
  static constexpr float kLabelRadiusDivisor = 3.1f;
  // Labels from this many sectors down lie across the middle line.
  static constexpr int kMaxAcrossCount = 5;
  static constexpr int kLabelMaxSize = 48;
  static constexpr int kLabelMinSize = 8;

  engine::Ref<engine::Text> _text;
  engine::Color _darkTextColor{0.13f, 0.13f, 0.16f, 1};
  engine::Color _whiteColor{1, 1, 1, 1};

  // `rotation` in degrees; `fill` the share of a turn (1 / count); `term`:
  // `message` is a term of the localisation package rather than the user's text.
  void SetElement(const engine::Color& color, const std::string& message, float rotation, float fill, int id, int count,
                  bool term);
  // Back to the plain look before the next spin.
  void Rescale();
  // The result of a spin: the bundle's "id" is the winning sector.
  void Win(library::Bundle& bundle);

  // The label's rect for a sector of `fill` of a turn on a wheel of `count`
  // sectors whose image is `height` high, so the words stay inside their
  // sector: long ones shrink to fit it.
  static engine::Vector2 LabelSize(float fill, int count, float height);

  int id() const { return _id; }
  bool moved() const { return _moved; }
  bool listening() const { return _listening; }
  bool followsSpins() const { return _followsSpins; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool OnTheToolsWheel() const;
  void StopAnimations();

  bool _listening = false;
  bool _moved = false;
  int _id = 0;
  bool _followsSpins = false;
};

}  // namespace app
