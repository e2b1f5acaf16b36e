#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class ComposedGroup;

// Where an item goes in the world pass: by sorting layer, then order in
// layer, then depth (larger depth = further from the camera = drawn first),
// then submission order.
struct SortKey {
  int sortingLayer = 0;
  int orderInLayer = 0;
  float depth = 0;
};

// One draw: an indexed triangle list with one texture and one blend mode.
// World items carry positions in world units (x, y; the depth is in `key`)
// that the renderer projects through the camera; screen items carry pixels.
// Every vertex colour is multiplied by `color`.
struct RenderItem {
  RenderSpace space = RenderSpace::World;
  SortKey key;
  TexturePtr texture;  // none: plain colour
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;  // empty: vertices taken three by three
  Color color = Color::White();
  BlendMode blend = BlendMode::Alpha;
  std::optional<Rect> clip;  // screen pixels; for scroll areas and masks
  // A world item whose vertices are already in screen pixels (3D meshes
  // project themselves); it still sorts in the world pass.
  bool projected = false;
  // The group this item is composed with, for the frame being built only:
  // set by the queue from what the renderer collects under a ComposedGroup.
  ComposedGroup* group = nullptr;
};

// Everything to be drawn in one frame. Items are gathered, then sorted: the
// world pass by key, then the screen pass in the order it was submitted
// (canvases submit in hierarchy order, which is the UI draw order).
class RenderQueue {
 public:
  void Submit(RenderItem item);
  void Clear();
  // Items submitted from now on belong to `group` (none: to no group).
  void SetGroup(ComposedGroup* group) { group_ = group; }

  // World items in draw order (back to front).
  std::vector<const RenderItem*> WorldPass() const;
  // Screen items in submission order.
  std::vector<const RenderItem*> ScreenPass() const;

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::vector<RenderItem>& items() const { return items_; }

 private:
  std::vector<RenderItem> items_;
  ComposedGroup* group_ = nullptr;
};

}  // namespace engine
