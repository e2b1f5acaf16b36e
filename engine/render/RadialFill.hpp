#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/render/RenderTypes.hpp"

namespace engine {

// Triangle fans for discs and radial fills, shared by world renderers and UI
// images. Angles are in degrees, counter-clockwise on the screen, 0 pointing
// right; positions come out in the caller's space with y growing *up*
// (flip for screen pixels with `yDown`).
class RadialFill {
 public:
  struct Sector {
    float startDegrees = 0;
    float sweepDegrees = 0;  // counter-clockwise; negative goes clockwise
    Color color = Color::White();
  };

  // Triangles covering a convex polygon whose corners are in order around
  // it. Cut as a zig-zag of thin slices from its topmost corner rather than a
  // fan: a software rasteriser walks each triangle's bounding box, and a
  // fan's long thin triangles have boxes far larger than themselves.
  static void AppendConvex(std::vector<RenderVertex>& out, const std::vector<RenderVertex>& ring);
  // The same as indices into a ring of `count` corners starting at `first`.
  static std::vector<int> ConvexIndices(int count, int first = 0);

  // A filled pie slice from `center`: triangles with a corner at the centre,
  // about one per `stepDegrees` of arc. UVs map the disc's bounding square.
  static void AppendSector(std::vector<RenderVertex>& out, Vector2 center, float radius, const Sector& sector,
                           bool yDown = false, float stepDegrees = 4.0f);
  // A whole disc of sectors (a wheel).
  static std::vector<RenderVertex> Sectors(Vector2 center, float radius, const std::vector<Sector>& sectors,
                                           bool yDown = false, float stepDegrees = 4.0f);

  // Radial fill of a rectangle, as a UI image with "filled radial 360" does:
  // the part of `rect` swept from `originDegrees` through `fillAmount` (0..1)
  // of a turn, clockwise or not, with UVs of the full rect (0..1). `rect` is in
  // the caller's units; yDown says whether its y grows downwards.
  static std::vector<RenderVertex> FillRect(const Rect& rect, float fillAmount, float originDegrees, bool clockwise,
                                            const Color& color, bool yDown = true, float stepDegrees = 4.0f);
};

}  // namespace engine
