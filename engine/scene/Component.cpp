/*
 * Implements the component calls that depend on the owning object, its scene or the engine. Each
 * is reached through the one before, so these calls need gameObject_ set, which it is not during
 * construction.
 */
#include "engine/scene/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
namespace {

// Template arguments are cut first, so that a "::" inside them is not taken for the class's own:
// a::Box<b::Item> becomes a::Box, then Box.
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  if (auto angle = full.find('<'); angle != std::string::npos) full.resize(angle);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace

Transform* Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return scene().engine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The flag is not written here; the scene is handed the change.
  scene().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_->activeInHierarchy();
}

std::string_view Component::TypeName() const {
  // Entries are never erased and map nodes do not move, so the returned views stay valid.
  static std::map<std::type_index, std::string> names;
  const std::type_info& type = typeid(*this);
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, ShortTypeName(type)).first;
  return it->second;
}

RoutineHandle Component::StartRoutine(Routine routine) { return engine().routines().Start(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { engine().routines().Stop(handle); }
void Component::StopAllRoutines() { engine().routines().StopOwnedBy(*this); }

}  // namespace engine
