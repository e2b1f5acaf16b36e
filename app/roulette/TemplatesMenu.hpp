#pragma once
#include <string>
#include <vector>

#include "app/roulette/RouletteVariants.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace app {

class RouletteTemplate;

// The list of the user's wheels, one view each (choose, edit, delete), and
// the way back to the built-in wheels, which asks first: it replaces every
// wheel the user made. Built anew each time it shows and after each delete.
class TemplatesMenu : public engine::Component {
 public:
  RouletteVariants _defaultSetup;
  std::string _rouletteListPrefab = "RouletteTemplate";
  engine::Ref<engine::Transform> _templatesParent;
  engine::Ref<engine::Button> _revertAll;
  // Shown instead of the list while the user's set holds no wheel.
  engine::Ref<engine::GameObject> _emptyText;

  // Asks before reverting; without a dialogs container it reverts nothing.
  void RevertAll();
  // Every wheel back to the built-in ones, the first of them current.
  void ConfirmRevertAll();
  void UpdateElements();

  const std::vector<engine::Ref<RouletteTemplate>>& templates() const { return _templates; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<RouletteTemplate>> _templates;
};

}  // namespace app
