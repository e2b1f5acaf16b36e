#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

namespace app {

class ThemesSetup;

// Gives the coin the material of the current coin theme: its face (the
// mesh's first material) and, where given, its other face and its rim. Only
// the look worn holds its pictures: the others let go of theirs, and a look
// put on again takes its pictures from the texture cache (the same ones while
// the cache still keeps them, made afresh otherwise).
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
  // Where a material's picture comes from, as the template gave it.
  struct Art {
    std::string path;
    int width = 0;
    int height = 0;
  };
  void Wear(const engine::MaterialPtr& material, bool worn);

  bool subscribed_ = false;
  // Keyed by the materials of the lists above, which this component keeps alive.
  std::map<const engine::Material*, Art> art_;
};

}  // namespace app
