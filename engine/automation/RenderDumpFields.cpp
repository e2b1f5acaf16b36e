/*
 * Adds the visible state of one object to its dump entry, taking it from the first renderer found
 * in a fixed order, so at most one component supplies the colour.
 */
#include "engine/automation/RenderDumpFields.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SectorDisc.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

void WriteRenderDumpFields(const GameObject& object, StateDump::Json& entry) {
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
    // A renderer without a sprite still reports its colour; only the name is left out.
    if (sprite->sprite()) entry["sprite"] = sprite->sprite()->name;
    entry["color"] = StateDump::Rgba(sprite->color());
    return;
  }
  // The colour belongs to the material, so a mesh without one falls through to the checks below
  // instead of ending the search.
  if (auto* mesh = object.GetComponent<MeshRenderer>(); mesh && mesh->material()) {
    entry["color"] = StateDump::Rgba(mesh->material()->color());
    return;
  }
  if (auto* disc = object.GetComponent<SectorDisc>()) {
    entry["color"] = StateDump::Rgba(disc->color);
    return;
  }
  if (auto* particles = object.GetComponent<ParticleSystem>()) {
    // What newly born particles take: an emitter recoloured shows its new colour at once.
    entry["color"] = StateDump::Rgba(particles->startColor);
    return;
  }
  if (auto* text = object.GetComponent<WorldText>()) {
    entry["text"] = text->text();
    entry["color"] = StateDump::Rgba(text->color);
  }
}

}  // namespace engine
