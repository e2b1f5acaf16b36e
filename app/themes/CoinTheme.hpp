#pragma once
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

namespace app {

class ThemesSetup;

// Gives the coin the material of the current coin theme.
class CoinTheme : public engine::Component {
 public:
  // In the order of the catalogue's coin entries: index GetCoinId(theme) is that theme's.
  std::vector<engine::MaterialPtr> _materials;
  const ThemesSetup* _setup = nullptr;

  void UpdateView();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

}  // namespace app
