#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Signal.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/ArtRows.hpp"
#include "engine/render/DamageTracker.hpp"
#include "engine/render/OpaqueCover.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/SizedArt.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Ref.hpp"

namespace engine {

class Camera;
class Engine;
class RenderBackend;

// The engine's drawing subsystem (engine.Subsystem<Renderer>()): the camera,
// the screen size, the textures and text, and the queue of what is drawn.
//
// Each drawn frame is built afresh: every active renderer component in the
// scene adds its items, then `collectWorld` and `collectScreen` fire so other
// subsystems (the UI canvases) add theirs, then the queue is sorted and
// handed to the backend. Render on demand: a frame whose items are the same
// as the last drawn frame's (and not marked dirty) is not drawn again; on a
// target that keeps its pixels only the rectangles where items differ are,
// and the items under a ComposedGroup are drawn as its one composed picture.
class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Engine& engine() const { return engine_; }

  // The screen the app draws on, in pixels: the backend's output, or the
  // letterboxed part of it. Screen coordinates are relative to its top left.
  PixelSize screenSize() const { return screen_; }
  // Where the screen sits inside the backend's output (letterbox bars outside).
  Rect viewport() const { return viewport_; }
  // The backend's whole drawable, in pixels.
  PixelSize outputSize() const { return output_; }
  // Set by the backend when the output size is known or changes.
  void SetOutputSize(PixelSize output);
  // Keeps the screen at this width:height inside the output, with bars; 0
  // (default) uses the whole output.
  void SetLetterboxAspect(float widthOverHeight);
  float letterboxAspect() const { return letterboxAspect_; }

  // The camera in use: the one set here while it lives, otherwise the first
  // active, enabled Camera in the scene; none when the scene has none.
  Camera* camera() const;
  void SetCamera(Camera* camera);

  // Through the current camera (or a default one at the origin).
  Vector2 WorldToScreen(const Vector3& world) const;
  Vector3 ScreenToWorld(const Vector2& screen) const;
  float PixelsPerUnit() const;
  // A 3D mesh's vertex: pixels in x, y and depth in z, foreshortened around
  // the mesh's centre `pivot`.
  Vector3 ProjectMeshPoint(const Vector3& world, const Vector3& pivot) const;
  // The same in true perspective from the camera's eye (Camera::ProjectFromEye).
  Vector3 ProjectFromEye(const Vector3& world) const;

  Color clearColor() const;

  // Render on demand: changes the renderer cannot see (a backend resize, a
  // new font) ask for a redraw.
  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }

  // For subsystems and components during collection.
  void Submit(RenderItem item);
  RenderQueue& queue() { return queue_; }
  Signal<Renderer&> collectWorld;   // after the scene's renderers
  Signal<Renderer&> collectScreen;  // canvases: screen-pixel items, in draw order

  // Gathers this frame's items into the queue (nothing drawn).
  void BuildFrame();
  // Builds and draws the frame on `backend`, whatever changed; presents when asked.
  void DrawFrame(RenderBackend& backend, bool present = true);
  // Builds the frame and draws it only when it differs from the last one
  // drawn; true when it drew.
  bool DrawIfChanged(RenderBackend& backend);
  // Frames actually drawn since start (render on demand keeps this low).
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // The output rectangles the last drawn frame redrew (the whole output
  // unless the target kept its last frame).
  const std::vector<Rect>& lastDamage() const { return lastDamage_; }
  // The items the last drawn frame handed to the backend, each damaged area counted apart.
  std::size_t lastDraws() const { return lastDraws_; }

  TextureCache& textures() { return textures_; }
  SizedArt& sizedArt() { return sizedArt_; }
  TextRenderer& text() { return *text_; }

 private:
  // One queued item as it is drawn: in output pixels, with its clip.
  struct Prepared {
    const RenderItem* item = nullptr;
    std::vector<RenderVertex> vertices;
    std::optional<Rect> clip;
    bool invisible = false;  // blended at no alpha: nothing to draw
  };
  void Prepare();
  // What decides an item's pixels: its art, blend and clip, and its corners
  // or, on a target that puts it on whole pixels, where it lands there.
  std::uint64_t ItemHash(const Prepared& p, const std::optional<PixelPlacement>& placed) const;
  std::uint64_t Fingerprint() const;
  // Tells items apart by where the backend puts them, when it says: a
  // float or swell of less than a pixel then leaves the frame unchanged.
  void PlaceOnPixels(const RenderBackend& backend);
  // After BuildFrame and PlaceOnPixels: whether the built frame differs from
  // the last one drawn by DrawIfChanged (or a redraw was asked for).
  bool FrameChanged() const { return dirty_ || lastFingerprint_ != fingerprint_; }
  // Replaces each ComposedGroup's run of world items by its one composed draw.
  void ComposeGroups(std::size_t worldItems, const Vector3& eye, float orthographicSize, const Vector2& offset);
  void Flush(RenderBackend& backend, const std::vector<Rect>& damage);
  void FillDamage(RenderBackend& backend, const Rect& area);
  std::uint64_t FrameHash() const;

  Engine& engine_;
  PixelSize output_{1080, 1920};
  PixelSize screen_{1080, 1920};
  Rect viewport_{0, 0, 1080, 1920};
  float letterboxAspect_ = 0;
  Ref<Camera> camera_;
  // The camera found once for the frame being built (found per call otherwise).
  Ref<Camera> frameCamera_;
  bool building_ = false;
  RenderQueue queue_;
  TextureCache textures_;
  SizedArt sizedArt_{textures_};
  std::unique_ptr<TextRenderer> text_;
  bool dirty_ = true;
  std::vector<Prepared> prepared_;
  std::vector<DrawnItem> drawn_;  // parallel to prepared_
  std::vector<const Texture*> frameTextures_;  // this frame's art not made yet
  std::vector<std::uint64_t> seenTextures_;  // this frame's art by id, sorted: reused
  // Composed draws of this frame's groups, which prepared_ points at.
  std::deque<RenderItem> composed_;
  // Groups are composed for software targets only; a GPU draws their members.
  bool composeGroups_ = false;
  std::uint64_t fingerprint_ = 0;
  std::optional<std::uint64_t> lastFingerprint_;
  DamageTracker damage_;
  OpaqueCover opaqueCover_;
  ArtRows artRows_;
  std::vector<Rect> hidden_;  // per item, while an area is drawn: the opaque middle above it
  std::vector<std::optional<std::optional<Rect>>> middles_;  // per item, while a frame is drawn: its own, once asked
  // Which target holds the frame damage_ knows: compared, never dereferenced.
  const RenderBackend* keptOn_ = nullptr;
  std::vector<Rect> lastDamage_;
  std::size_t lastDraws_ = 0;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
