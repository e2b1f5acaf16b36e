#include "app/themes/CoinTheme.hpp"

#include <string>

#include "app/core/Messenger.hpp"
#include "app/core/Messages.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

void CoinTheme::Awake() { UpdateView(); }

// No update here: the coin keeps its look until the next change arrives.
void CoinTheme::OnEnable() {
  if (subscribed_) return;
  library::Messenger::AddListener(Messages::COIN_THEME_CHANGED, this, &CoinTheme::UpdateView);
  subscribed_ = true;
}

void CoinTheme::OnDisable() {
  if (!subscribed_) return;
  library::Messenger::RemoveListener(Messages::COIN_THEME_CHANGED, this, &CoinTheme::UpdateView);
  subscribed_ = false;
}

// Only the first material changes: further ones (a rim) are not themed.
void CoinTheme::UpdateView() {
  auto* mesh = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!mesh || !_setup) {
    engine::Log::Warning("[CoinTheme] '" + gameObject()->name() + "' has no mesh renderer or catalogue");
    return;
  }
  const int id = _setup->GetCoinId(ThemeUtils::GetCurrentCoinTheme());
  if (id < 0 || static_cast<std::size_t>(id) >= _materials.size() || !_materials[id]) {
    engine::Log::Warning("[CoinTheme] no material for coin " + std::to_string(id) + " of " +
                         std::to_string(_materials.size()));
    return;
  }
  std::vector<engine::MaterialPtr> materials = mesh->materials();
  if (materials.empty()) materials.push_back(nullptr);
  materials.front() = _materials[id];
  mesh->SetMaterials(std::move(materials));
}

}  // namespace app
