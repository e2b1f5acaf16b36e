/*
 * Registers one writer with the state dump that adds how an object is drawn to its entry. The
 * writer tries the component kinds in a fixed order and stops at the first match, so an object
 * with several gets one colour.
 */
#include "engine/render/RenderDumpFields.hpp"

#include "engine/automation/StateDump.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SectorDisc.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/WorldText.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
namespace {

StateDump::Json ColorJson(const Color& c) {
  return StateDump::Json::array(
      {StateDump::Number(c.r), StateDump::Number(c.g), StateDump::Number(c.b), StateDump::Number(c.a)});
}

}  // namespace

void InstallRenderDumpFields() {
  // The flag lasts for the whole process, so later calls add no second writer.
  static bool installed = false;
  if (installed) return;
  installed = true;
  StateDump::AddObjectFieldWriter([](const GameObject& object, StateDump::Json& entry) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
      if (sprite->sprite()) entry["sprite"] = sprite->sprite()->name;
      entry["color"] = ColorJson(sprite->color());
      return;
    }
    // A mesh without a material falls through to the kinds below.
    if (auto* mesh = object.GetComponent<MeshRenderer>(); mesh && mesh->material()) {
      entry["color"] = ColorJson(mesh->material()->color());
      return;
    }
    if (auto* disc = object.GetComponent<SectorDisc>()) {
      entry["color"] = ColorJson(disc->color);
      return;
    }
    if (auto* particles = object.GetComponent<ParticleSystem>()) {
      // What newly born particles take: an emitter recoloured shows its new colour at once.
      entry["color"] = ColorJson(particles->startColor);
      return;
    }
    // Reached only when nothing above matched: an object with both sprite and text dumps no
    // "text".
    if (auto* text = object.GetComponent<WorldText>()) {
      entry["text"] = text->text();
      entry["color"] = ColorJson(text->color);
    }
  });
}

}  // namespace engine
