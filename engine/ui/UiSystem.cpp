/*
 * Runs the UI within the engine's frame: one step refreshes layout and hands queued pointer events
 * to events_, another refreshes layout alone. Painting and hit testing share one order, root
 * canvases sorted back to front and each object before its children, so painting walks it forwards
 * and raycasts walk it backwards. Screen positions have their origin at the bottom left and are
 * flipped where the renderer converts them.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/BoxCollider2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiPainter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

// Appends in the order PaintTree draws, so the last entry is the topmost. An inactive object drops
// its whole subtree, while a disabled graphic drops only itself.
void CollectGraphics(GameObject* object, std::vector<Graphic*>& out) {
  if (!object->activeInHierarchy()) return;
  for (Graphic* g : object->GetComponents<Graphic>())
    if (g->enabled()) out.push_back(g);
  for (std::size_t i = 0; i < object->childCount(); ++i) CollectGraphics(object->child(i), out);
}

int ModeRank(Canvas::RenderMode mode) {
  // World and camera canvases sit among the world; overlays cover everything.
  return mode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

void PaintTree(GameObject* object, UiPainter& painter, const UiSystem& ui) {
  if (!object->activeInHierarchy()) return;
  for (Graphic* g : object->GetComponents<Graphic>())
    if (g->enabled()) g->Paint(painter);
  // The clip is pushed after the object's own graphics are painted, so a mask cuts its descendants
  // but not itself. The pointer is kept so that PopClip runs exactly when PushClip did.
  auto* rect = object->GetComponent<RectMask2D>() ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
  if (rect) painter.PushClip(ui.ScreenRect(*rect));
  for (std::size_t i = 0; i < object->childCount(); ++i) PaintTree(object->child(i), painter, ui);
  if (rect) painter.PopClip();
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // Presses outlive no scene: their targets are weak and read as gone.
  pointerStep_ = engine_.AddFrameStep(FramePhase::PointerEvents, [this] { Step(); });
  layoutStep_ = engine_.AddFrameStep(FramePhase::UiLayout, [this] { RefreshLayout(); });
}

UiSystem::~UiSystem() {
  // Both steps capture this, so they must be removed before the object goes away.
  engine_.RemoveFrameStep(pointerStep_);
  engine_.RemoveFrameStep(layoutStep_);
}

void UiSystem::RefreshLayout() {
  // Touches and canvases use the size of the screen that is drawn on.
  if (Renderer* renderer = engine_.FindSubsystem<Renderer>()) {
    const PixelSize s = renderer->screenSize();
    engine_.input().SetScreenSize({static_cast<float>(s.width), static_cast<float>(s.height)});
  }
  // The order matters: canvases refresh once the screen size is set, and the rebuild then works
  // from the refreshed canvases.
  for (Canvas* canvas : RootCanvasesInDrawOrder()) canvas->Refresh();
  layout_.Rebuild(engine_.scene());
}

void UiSystem::Step() {
  // Refreshing first lets the events be tested against rects that match the current screen size
  // and scene.
  RefreshLayout();
  for (const PointerEvent& event : engine_.input().TakePointerEvents()) events_.Handle(event);
}

const std::vector<Ref<Canvas>>& UiSystem::Canvases() const {
  const Scene& scene = engine_.scene();
  // The scene is searched again only when its structure version changes; the flag forces the first
  // search whatever the version is. Enabled and root state are not part of the cache, so
  // RootCanvasesInDrawOrder checks them on each call.
  if (canvasesGathered_ && canvasesVersion_ == scene.structureVersion()) return canvases_;
  canvases_.clear();
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) canvases_.emplace_back(c);
  canvasesVersion_ = scene.structureVersion();
  canvasesGathered_ = true;
  return canvases_;
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : Canvases())
    if (Canvas* c = ref.get(); c && c->enabled() && c->isRootCanvas()) roots.push_back(c);
  // Mode outranks sorting order: an overlay at -5 still comes after a world canvas at 100. The
  // stable sort leaves canvases that tie on both in the order they were gathered.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    const int ra = ModeRank(a->renderMode()), rb = ModeRank(b->renderMode());
    if (ra != rb) return ra < rb;
    return a->sortingOrder() < b->sortingOrder();
  });
  return roots;
}

std::vector<Graphic*> UiSystem::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : RootCanvasesInDrawOrder()) CollectGraphics(canvas->gameObject(), graphics);
  return graphics;
}

namespace {

// Whether a world point on the graphic's canvas lands on it: inside its rect,
// inside every clipping ancestor, and on a pixel that takes hits.
bool HitsWorld(const Graphic& graphic, const Vector3& world) {
  const RectTransform* rect = graphic.rectTransform();
  if (!rect) return false;
  const Vector2 local = rect->WorldToLocal(world);
  if (!RectHolds(rect->rect(), local)) return false;
  // Starts at the parent, so a mask on the graphic's own object does not limit its hits, just as
  // PaintTree does not clip it.
  for (GameObject* o = graphic.gameObject()->parent(); o; o = o->parent()) {
    if (!o->GetComponent<RectMask2D>()) continue;
    auto* mask = dynamic_cast<RectTransform*>(o->transform());
    if (mask && !RectHolds(mask->rect(), mask->WorldToLocal(world))) return false;
  }
  return graphic.IsRaycastLocationValid(local);
}

}  // namespace

bool UiSystem::Hits(const Graphic& graphic, Vector2 screen) const {
  const Canvas* canvas = graphic.canvas();
  return canvas && HitsWorld(graphic, canvas->ScreenToWorld(screen));
}

Graphic* UiSystem::RaycastTop(Vector2 screen) const {
  // Top canvas first, and within it the graphic drawn last first.
  const auto canvases = RootCanvasesInDrawOrder();
  std::vector<Graphic*> graphics;
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    graphics.clear();
    CollectGraphics((*c)->gameObject(), graphics);
    // A canvas's world is the same for all of its graphics.
    const Vector3 world = (*c)->ScreenToWorld(screen);
    // Graphics that are not raycast targets are passed over, letting the pointer reach what lies
    // beneath them.
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
      if ((*g)->raycastTarget && HitsWorld(**g, world)) return *g;
  }
  return nullptr;
}

GameObject* UiSystem::RaycastObject(Vector2 screen) const {
  // A UI graphic always wins over colliders, whatever their depth; they are searched only when no
  // graphic is hit.
  if (Graphic* top = RaycastTop(screen)) return top->gameObject();
  const Vector3 world = ScreenToWorld(screen);
  GameObject* best = nullptr;
  float bestZ = INFINITY;
  for (BoxCollider2D* collider : engine_.scene().FindObjectsOfType<BoxCollider2D>()) {
    if (!collider->enabled() || !collider->ContainsWorldPoint({world.x, world.y})) continue;
    const float z = collider->transform()->position().z;  // the camera looks down -z from the front
    if (!best || z < bestZ) {
      best = collider->gameObject();
      bestZ = z;
    }
  }
  return best;
}

Vector3 UiSystem::ScreenToWorld(Vector2 screen) const {
  const Vector2 size = engine_.input().screenSize();
  if (Renderer* renderer = engine_.FindSubsystem<Renderer>()) {
    // The renderer counts y from the top, so on a screen 800 high a point at y = 100 is passed as
    // 700. WorldToScreen makes the same flip on the way back.
    const Vector3 w = renderer->ScreenToWorld({screen.x, size.y - screen.y});
    return {w.x, w.y, 0};
  }
  // Without a renderer the conversion falls back to camera_, which shares the bottom-left origin
  // and needs no flip.
  return camera_.ScreenToWorld(screen, size);
}

Vector2 UiSystem::WorldToScreen(const Vector3& world) const {
  const Vector2 size = engine_.input().screenSize();
  if (Renderer* renderer = engine_.FindSubsystem<Renderer>()) {
    const Vector2 s = renderer->WorldToScreen(world);
    return {s.x, size.y - s.y};
  }
  return camera_.WorldToScreen(world, size);
}

Rect UiSystem::ScreenRect(const RectTransform& rect) const {
  const auto corners = rect.GetWorldCorners();
  const Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
  // Starting from inverted infinities, the first corner sets both bounds. The result is the
  // upright box around all corners, so a turned rect gives a larger box than its own area. With no
  // canvas above it, the corners' x and y are taken as screen pixels unchanged.
  Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (const Vector3& c : corners) {
    const Vector2 s = canvas ? canvas->WorldToScreen(c) : Vector2{c.x, c.y};
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return RectFromMinMax(lo, hi);
}

void UiSystem::Paint(UiPainter& painter) const {
  // Only root canvases start a walk; a canvas nested under one is painted as part of its root's
  // tree.
  for (Canvas* canvas : RootCanvasesInDrawOrder()) PaintTree(canvas->gameObject(), painter, *this);
}

}  // namespace engine
