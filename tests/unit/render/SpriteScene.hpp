/*
 * Sets up an engine whose scene already has a camera ten units back on the z axis with an opaque
 * background, then lets callers place sprites by name, position, order and pixels per unit.
 */
#pragma once
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace test {

// A scene of sprites before a camera with a coloured background.
struct SpriteScene {
  SpriteScene() {
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.9f, 0.1f, 0.4f, 1));
  }
  engine::SpriteRenderer* Sprite(const char* name, std::shared_ptr<engine::Texture> texture, engine::Vector3 at,
                                 int order, float pixelsPerUnit) {
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->transform()->SetLocalPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(name, texture, pixelsPerUnit));
    renderer->SetOrderInLayer(order);
    return renderer;
  }
  // Initialised before the constructor body, which needs its scene to create the camera in.
  engine::Engine engine;
};

}  // namespace test
