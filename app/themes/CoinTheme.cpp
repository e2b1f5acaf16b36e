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

void CoinTheme::UpdateView() {
  auto* mesh = gameObject()->GetComponent<engine::MeshRenderer>();
  if (!mesh || !_setup) {
    engine::Log::Warning("[CoinTheme] '" + gameObject()->name() + "' has no mesh renderer or catalogue");
    return;
  }
  const int id = _setup->GetCoinId(ThemeUtils::GetCurrentCoinTheme());
  const auto at = [id](const std::vector<engine::MaterialPtr>& list) -> engine::MaterialPtr {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[id] : nullptr;
  };
  engine::MaterialPtr face = at(_materials);
  if (!face) {
    engine::Log::Warning("[CoinTheme] no material for coin " + std::to_string(id) + " of " +
                         std::to_string(_materials.size()));
    return;
  }
  std::vector<engine::MaterialPtr> materials = mesh->materials();
  const std::size_t parts = _rimMaterials.empty() ? (_backMaterials.empty() ? 1 : 2) : 3;
  if (materials.size() < parts) materials.resize(parts, face);
  materials[0] = face;
  if (engine::MaterialPtr back = at(_backMaterials)) materials[1] = back;
  if (engine::MaterialPtr rim = at(_rimMaterials)) materials[2] = rim;
  mesh->SetMaterials(std::move(materials));
}

}  // namespace app
