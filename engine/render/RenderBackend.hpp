#pragma once
#include <optional>
#include <vector>

#include "engine/render/RenderTypes.hpp"

namespace engine {

class Texture;

// What a platform must give the renderer: a target of some pixel size that
// takes coloured, textured triangles in pixels (origin top left, y down).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The drawable size in real pixels (HiDPI windows report more than their
  // logical size).
  virtual PixelSize outputSize() const = 0;
  virtual void Clear(const Color& color) = 0;
  // Limits drawing to a rectangle of output pixels; nothing: the whole target.
  virtual void SetClip(const std::optional<Rect>& clip) = 0;
  // `indices` empty: the vertices taken three by three. `texture` none: plain
  // colour.
  virtual void DrawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices,
                             const std::vector<int>& indices, BlendMode blend) = 0;
  // Shows what was drawn (a window swaps; an offscreen target does nothing).
  virtual void Present() = 0;
  // Where a textured draw would land, when this target puts such a picture
  // on whole pixels (an upright copy does not move until its place rounds
  // to another pixel); none when its pixels follow its corners to a
  // fraction of a pixel, as a GPU's filtering does.
  virtual std::optional<PixelPlacement> Placement(const Texture& /*texture*/, const std::vector<RenderVertex>& /*vertices*/,
                                                  const std::vector<int>& /*indices*/, BlendMode /*blend*/,
                                                  const std::optional<Rect>& /*clip*/) const {
    return std::nullopt;
  }
  // True when the target still holds the last frame drawn on it after
  // Present, so the renderer may redraw only the parts that changed.
  virtual bool keepsFrame() const { return false; }
};

}  // namespace engine
