#include "app/ball/BallObject.hpp"

#include <vector>

#include "app/ball/BallManagerDialog.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"

namespace app {

void BallObject::SetParent(BallManagerDialog& parent) {
  parent.SetBall(_answerText, _button, _parentAnswer, _anim, _textPanel, _moving);
}

// Each ball is built with materials of its own (its surface effects change
// them), so emptying them touches no other ball; the effects that still hold
// them are asleep with the ball.
void BallObject::LetGoOfArt() {
  std::vector<engine::SpriteRenderer*> sprites;
  gameObject()->GetComponentsInChildren(sprites, true);
  for (engine::SpriteRenderer* sprite : sprites) sprite->SetSprite(nullptr);
  std::vector<engine::MeshRenderer*> meshes;
  gameObject()->GetComponentsInChildren(meshes, true);
  for (engine::MeshRenderer* mesh : meshes) {
    for (const engine::MaterialPtr& material : mesh->materials())
      if (material) material->SetMainTexture(nullptr);
    mesh->SetMaterials({});
  }
}

}  // namespace app
