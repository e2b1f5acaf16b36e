#pragma once
#include <string>
#include <vector>

#include "app/themes/PurchaseName.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace app {

// Shows the ball object of the current ball theme inside the ball dialog
// and swaps it whenever the theme changes.
class BallChecker : public engine::Component {
 public:
  struct Ball {
    std::string Prefab;  // template name; its root carries a BallObject
    PurchaseName Type = PurchaseName::NONE;
  };

  std::vector<Ball> _balls;

  void CheckTheme();

  engine::Ref<engine::GameObject> current() const { return _curPrefab; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Ball* FindEntry(PurchaseName theme);

  engine::Ref<engine::GameObject> _curPrefab;
  bool _initialized = false;
  bool subscribed_ = false;
  bool awokeJustNow_ = false;
  bool fallbackLogged_ = false;
};

}  // namespace app
