#pragma once
#include "engine/math/Vector2.hpp"
#include "engine/scene/Scene.hpp"

namespace app {

// What item views are made from: a builder of the view's object tree, and
// the size of its rectangle (a list lays items out by it).
struct ViewTemplate {
  engine::Scene::TemplateBuilder build;
  engine::Vector2 size{100, 100};
};

}  // namespace app
