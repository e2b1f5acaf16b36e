#pragma once
#include <cstdint>
#include <string>

#include "app/themes/PurchaseName.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class Image;
class Localize;
}  // namespace engine

namespace app {

class ThemesSetup;

// A picker card: one theme's name, small picture and the button that
// applies it (greyed out while that theme is the current one).
class BallSelectView : public engine::Component {
 public:
  enum class ElementType : std::int32_t { Settings = 1, Coin = 2 };

  PurchaseName _name = PurchaseName::NONE;
  engine::Ref<engine::Image> _ballImage;
  engine::Ref<engine::Localize> _ballName;
  engine::Ref<engine::Button> _actionButton;
  ElementType _type = ElementType::Settings;
  const ThemesSetup* _themesSetup = nullptr;
  std::string _selectSprite;   // art path of the button's look when it applies
  std::string _appliedSprite;  // art path of its look when the theme is current
  // The button's caption, when the card has one: "theme_apply" or "theme_applied".
  engine::Ref<engine::Localize> _actionLabel;

  // The applied look draws its tick in the left 80 units of the button: there
  // the word keeps to the room right of it; on the plain look it is centred.
  static constexpr float kLabelBesideTickX = 34, kLabelBesideTickWidth = 244;
  static constexpr float kLabelCentredWidth = 312;

  void Initialize();
  void SetElement(PurchaseName type);
  void ApplyTheme();
  ElementType Type() const { return _type; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaceLabel(bool besideTick);

  bool subscribed_ = false;
};

}  // namespace app
