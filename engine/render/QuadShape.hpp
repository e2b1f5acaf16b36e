#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/render/RenderQueue.hpp"

namespace engine {

// The four corners of an item drawn as one quad, in the order drawn: four
// vertices fanned 0 1 2, 0 2 3, or the canvas's two plain triangles over one
// rectangle. None for any other shape.
std::optional<std::array<const RenderVertex*, 4>> QuadCorners(const RenderItem& item,
                                                             const std::vector<RenderVertex>& vertices);

// The output box of a quad that shows its whole art upright and unmirrored:
// texture corner (0,0) at the box's top left, (1,1) at its bottom right,
// each corner exactly on the box. None for a quad turned, mirrored, showing
// part of its art or squashed flat.
std::optional<Rect> UprightBox(const std::array<const RenderVertex*, 4>& corners);

}  // namespace engine
