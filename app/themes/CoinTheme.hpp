#pragma once
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

namespace app {

class ThemesSetup;

// Gives the coin the material of the current coin theme: its face (the
// mesh's first material) and, where given, its other face and its rim.
class CoinTheme : public engine::Component {
 public:
  // In the order of the catalogue's coin entries: index GetCoinId(theme) is that theme's.
  std::vector<engine::MaterialPtr> _materials;
  // The other face and the rim of each coin theme, indexed alike; when a list
  // is empty, that part of the coin keeps the material it has.
  std::vector<engine::MaterialPtr> _backMaterials;
  std::vector<engine::MaterialPtr> _rimMaterials;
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
