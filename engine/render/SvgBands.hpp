#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string_view>

namespace engine {

// SVG art drawn in horizontal bands at once, one band a thread. A large
// raster (the ball's face and back fill most of a phone screen) takes tens
// of milliseconds on one core and holds up the frame that needs it; split
// over the cores it takes a fraction of that. Cairo is safe per surface and
// librsvg per handle, so each band has its own surface over its rows of the
// target's pixels and its own parse of the document.
//
// A band is the same drawing over fewer rows, not a copy of those rows of
// the whole: cairo fits its fixed-point gradient transform to each drawing's
// extents, so a gradient's levels may differ from the whole picture's by a
// few, and a stop sharper than a pixel may land a fraction of one away.
class SvgBands {
 public:
  // Fewer rows than this a band are not worth a thread.
  static constexpr int kMinRows = 96;
  // Nor fewer pixels than this: a frame that first shows a look makes its
  // pictures side by side already (Texture::MakeReady), and art of a few
  // hundred pixels a side in bands only adds parses and threads to that.
  static constexpr int kMinPixels = 1 << 19;
  // Each band's thread draws with its own parse and scratch memory: past
  // three, a look's rasters raise the peak by MiB for no time saved at start.
  static constexpr int kMostBands = 3;

  // How many bands art of this size is drawn in here: one for small art, and
  // for art whose look at a pixel depends on its neighbours (a filter such as
  // a blur would take a band's edge for the picture's).
  static int BandsFor(std::string_view svg, int width, int height);

  // rsvg_handle_render_document into `cr`'s image surface, in BandsFor bands
  // with `cr`'s transform; `svg` is the text `handle` was parsed from. A
  // target that is not an image surface is drawn whole.
  static gboolean RenderDocument(RsvgHandle* handle, std::string_view svg, cairo_t* cr, const RsvgRectangle* viewport,
                                 GError** error);
  // The same in `bands` bands.
  static gboolean RenderDocument(RsvgHandle* handle, std::string_view svg, cairo_t* cr, const RsvgRectangle* viewport,
                                 GError** error, int bands);
};

}  // namespace engine
