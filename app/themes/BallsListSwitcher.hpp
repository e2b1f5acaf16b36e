#pragma once
#include <string>

#include "app/themes/ThemeContent.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace app {

class BallSelectView;
class ThemesSetup;

// Two arrows and a card sliding between the themes of one picker list,
// opened at the current theme.
class BallsListSwitcher : public engine::Component {
 public:
  std::string _contentPrefab = "BallSelectCard";  // template name; its root carries a BallSelectView
  engine::Ref<engine::Button> _leftButton;
  engine::Ref<engine::Button> _rightButton;
  const ThemesSetup* _setup = nullptr;
  float _moveTime = 1;
  engine::Ref<engine::Transform> _parent;
  BallType _type = BallType::NONE;
  float _offset = 800;

  void MoveLeft() { Move(true); }
  void MoveRight() { Move(false); }
  void Move(bool left);

  int curBall() const { return _curBall; }
  engine::Ref<BallSelectView> currentElement() const { return _currentElement; }
  bool sliding() const { return sliding_; }

 protected:
  void Awake() override;

 private:
  int StartPosition() const;
  PurchaseName ThemeAt(int position) const;
  int Count() const;
  BallSelectView* MakeCard(int position);
  void UpdateArrows();
  void SetArrowsInteractable(bool interactable);

  int _curBall = 0;
  engine::Ref<BallSelectView> _currentElement;
  bool sliding_ = false;
};

}  // namespace app
