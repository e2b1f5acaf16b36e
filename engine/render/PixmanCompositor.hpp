#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/ClearTiles.hpp"
#include "engine/render/RenderTypes.hpp"

typedef union pixman_image pixman_image_t;
struct pixman_transform;

namespace engine {

class Texture;

// Memory a frame is drawn into: 32-bit ARGB (or XRGB: no alpha kept, as
// many window surfaces are), `stride` bytes per row.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  bool keepsAlpha = true;
};

// Draws a whole texture on any parallelogram of the screen (scaled, turned,
// mirrored, tinted) in one bilinear pass with pixman, which has SIMD paths
// for scaled and transformed "over": far cheaper and smoother than software
// triangles, and a clip never shifts where the texels land. Upright art at
// its own size is a 1:1 "over" (opaque art a plain copy); upright art at
// another size is scaled once to the whole pixels it covers and then copied
// 1:1 each frame. A premultiplied texture is read from its own pixels; a
// straight one is held premultiplied as pixman wants it.
class PixmanCompositor {
 public:
  PixmanCompositor() = default;
  ~PixmanCompositor();
  PixmanCompositor(const PixmanCompositor&) = delete;
  PixmanCompositor& operator=(const PixmanCompositor&) = delete;

  // The four corners of a quad, the texture's corners (UV 0 or 1 each) on
  // a parallelogram, all in one colour. An opaque blend is drawn only for
  // upright opaque art in white. False (nothing drawn) for any other shape
  // or blend, which the caller draws itself.
  bool Draw(const Texture& texture, const std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
            BlendMode blend, const std::optional<Rect>& clip, const PixelTarget& target);

  // Where Draw would put these on a target of `targetSize` when they are an
  // upright quad it draws: such a quad lands on whole pixels, so a float or
  // a swell that moves it by less than a pixel leaves the same pixels, and
  // the placement says so. None for anything else (turned, mirrored, an opaque
  // blend, not a quad, no alpha), whose pixels follow its corners to a
  // fraction of a pixel.
  std::optional<PixelPlacement> Placement(const Texture& texture, const std::vector<RenderVertex>& vertices,
                                          const std::vector<int>& indices, BlendMode blend,
                                          const std::optional<Rect>& clip, PixelSize targetSize) const;

  // Upright rectangles, each two plain triangles (0 1 2, 0 2 3) showing an
  // upright part of the texture stretched to it, all in one colour: a
  // nine-sliced panel. False (nothing drawn) for anything else.
  bool DrawPieces(const Texture& texture, const std::vector<RenderVertex>& vertices, const std::vector<int>& indices,
                  BlendMode blend, const std::optional<Rect>& clip, const PixelTarget& target);

  // A scaled copy is drawn while its side is within a pixel of the side
  // wanted, or one part in this many of it, whichever is more, up to two
  // pixels; centred where the wanted one would be, it is a pixel off at most
  // at each side.
  static constexpr float kKeptShare = 700;
  // A scaled copy is for a size held on screen; one not drawn for this many
  // frames is let go sooner than other copies (a swell that ended, art
  // replaced by art made at its size), since making it again is one pass.
  static constexpr std::uint64_t kScaledKeepFrames = 30;

  // Once a frame: textures not drawn for `keepFrames` frames (scaled copies:
  // kScaledKeepFrames at most) are let go.
  void EndFrame(std::uint64_t keepFrames);
  // Lets a texture's copies go at once: the texture itself is gone.
  void Forget(std::uint64_t textureId);
  std::size_t heldTextures() const { return held_.size() + scaled_.size(); }
  // Scaled copies made since start.
  std::uint64_t scalings() const { return scalings_; }
  // Bytes of the copies made here (premultiplied and scaled); art read in place counts nothing.
  std::size_t heldBytes() const;

 private:
  struct Held {
    pixman_image_t* image = nullptr;
    std::vector<std::uint32_t> premultiplied;  // empty when the image is over the texture's own pixels
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
    int width = 0, height = 0;  // of a scaled copy
    std::optional<bool> opaque;  // every texel at full alpha; found when first asked
    std::optional<ClearTiles> tiles;  // of the image, found when first drawn upright
    std::optional<ClearTiles> artTiles;  // of a scaled copy's art, kept while the art's version holds
  };
  // Target pixels [left, right) x [top, bottom).
  struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  // A quad as Draw takes it: four corners in one colour on a parallelogram.
  struct Quad {
    Color tint;
    Vector2 origin, u, v;  // the corner at texel (0, 0) and the sides along the texture's axes
    Vector2 min, max;      // the corners' box
    bool parallelogram = false;
    bool upright = false;  // unturned and unmirrored
  };
  static std::optional<Quad> QuadOf(const std::vector<RenderVertex>& vertices, const std::vector<int>& indices);
  // The target pixels a quad may touch: its corners' box and a pixel round
  // it, within the clip and the target.
  static PixelBox Around(const Quad& quad, const std::optional<Rect>& clip, PixelSize targetSize);
  // The part of `box` within the clip (whole pixels it touches) and the target.
  static PixelBox Within(PixelBox box, const std::optional<Rect>& clip, PixelSize targetSize);
  // An upright quad's copy: its size, the size wanted or a copy kept while
  // within reach of it, and the target pixel its top left corner lands on.
  struct Upright {
    int width = 0, height = 0, left = 0, top = 0;
  };
  Upright PlaceUpright(const Texture& texture, const Quad& quad) const;
  // `source` onto each box, through `back` (target to art) or offset by
  // (sourceX, sourceY), tinted; `covers`: opaque art copied, not blended.
  static bool Composite(pixman_image_t* source, const pixman_transform* back, int sourceX, int sourceY,
                        const Color& tint, BlendMode blend, bool covers, const PixelTarget& target,
                        const std::vector<PixelBox>& boxes);
  pixman_image_t* Source(const Texture& texture);
  pixman_image_t* ScaledSource(const Texture& texture, int width, int height);
  static void Forget(std::unordered_map<std::uint64_t, Held>& images, std::uint64_t textureId);
  // Whether every texel of the texture is fully opaque, found once per version.
  bool Opaque(const Texture& texture);

  std::unordered_map<std::uint64_t, Held> held_;    // at the texture's own size
  std::unordered_map<std::uint64_t, Held> scaled_;  // at the size last drawn
  std::uint64_t frame_ = 0;
  std::uint64_t scalings_ = 0;
};

}  // namespace engine
