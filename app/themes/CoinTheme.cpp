/*
 * Dresses the coin's mesh in the materials of the current coin theme, once on Awake and again at
 * each COIN_THEME_CHANGED heard while enabled. UpdateView turns the theme into an index, fills the
 * mesh's material slots from the three lists, and has Wear load or release the picture of each
 * listed material.
 */
#include "app/themes/CoinTheme.hpp"

#include <algorithm>
#include <string>

#include "app/core/Messenger.hpp"
#include "app/core/Messages.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"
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
    // A negative or too large index gives null, as does an empty list, so a missing back or rim
    // leaves its slot alone.
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[id] : nullptr;
  };
  engine::MaterialPtr face = at(_materials);
  if (!face) {
    engine::Log::Warning("[CoinTheme] no material for coin " + std::to_string(id) + " of " +
                         std::to_string(_materials.size()));
    return;
  }
  std::vector<engine::MaterialPtr> materials = mesh->materials();
  // Slots are 0 face, 1 back, 2 rim. With only rims given, a mesh of one material grows to 3, and
  // slot 1 is filled with the face.
  const std::size_t parts = _rimMaterials.empty() ? (_backMaterials.empty() ? 1 : 2) : 3;
  if (materials.size() < parts) materials.resize(parts, face);
  materials[0] = face;
  if (engine::MaterialPtr back = at(_backMaterials)) materials[1] = back;
  if (engine::MaterialPtr rim = at(_rimMaterials)) materials[2] = rim;
  // Judged against the finished slot list, so a material shared by several themes or parts keeps
  // its picture while any slot uses it.
  for (const auto* list : {&_materials, &_backMaterials, &_rimMaterials})
    for (const engine::MaterialPtr& look : *list)
      Wear(look, std::find(materials.begin(), materials.end(), look) != materials.end());
  mesh->SetMaterials(std::move(materials));
}

// A picture made in code (no file name) cannot be made again, so it is kept.
void CoinTheme::Wear(const engine::MaterialPtr& material, bool worn) {
  if (!material) return;
  auto known = art_.find(material.get());
  if (known == art_.end()) {
    // Name and size must be noted before the picture is first released, because afterwards the
    // material no longer holds anything to read them from.
    const engine::TexturePtr& picture = material->mainTexture();
    if (!picture || picture->name().empty()) return;
    known = art_.emplace(material.get(), Art{picture->name(), picture->width(), picture->height()}).first;
  }
  if (!worn) {
    if (material->mainTexture()) material->SetMainTexture(nullptr);
    return;
  }
  if (material->mainTexture()) return;
  const Art& art = known->second;
  material->SetMainTexture(engine().Subsystem<engine::Renderer>().textures().Get(art.path, art.width, art.height));
}

}  // namespace app
