#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiCamera.hpp"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class UiPainter;

// The UI of one engine: canvases in draw order, raycasts against their
// graphics, screen rects, the layout pass and the event system. Each frame it
// lays the canvases over the screen and runs the layout twice: before it
// hands the frame's pointer events to the event system, so they land on what
// is there now, and again before drawing, for what the frame changed.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return engine_; }
  EventSystem& events() { return events_; }
  UiCamera& camera() { return camera_; }

  // The frame's UI step (the engine calls it; tests may too).
  void Step();
  // Screens and layout only: canvases over the screen, layout groups applied.
  void RefreshLayout();

  std::vector<Canvas*> RootCanvasesInDrawOrder() const;
  // Every active, enabled graphic, the first drawn first.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The topmost raycast target under a screen point (pixels, origin bottom
  // left), or nullptr.
  Graphic* RaycastTop(Vector2 screen) const;
  bool Hits(const Graphic& graphic, Vector2 screen) const;
  // The object a pointer at `screen` lands on: the topmost UI graphic, else
  // the nearest 2D collider of the world, else nullptr.
  GameObject* RaycastObject(Vector2 screen) const;
  // Between UI screen space (y up) and the world, through the renderer's
  // camera when there is one, else the UI camera.
  Vector3 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToScreen(const Vector3& world) const;
  // The bounding box on screen (pixels, origin bottom left).
  Rect ScreenRect(const RectTransform& rect) const;

  void Paint(UiPainter& painter) const;

 private:
  // Every canvas of the active tree in tree order, gathered again only when
  // the scene's tree changes (walking every object's components for them
  // each frame was most of what a still frame cost). Whether each is enabled
  // and a root, and its order, are read anew at every use.
  const std::vector<Ref<Canvas>>& Canvases() const;

  Engine& engine_;
  UiCamera camera_;
  EventSystem events_{*this};
  LayoutRebuilder layout_;
  mutable std::vector<Ref<Canvas>> canvases_;
  mutable std::uint64_t canvasesVersion_ = 0;
  mutable bool canvasesGathered_ = false;
  FrameStep pointerStep_;
  FrameStep layoutStep_;
};

}  // namespace engine
