/*
 * Draws an SVG document into a cairo image surface by splitting its rows among threads. One
 * RenderDocument picks the band count and passes it to the other, which draws the first band on
 * the calling thread and the rest on workers, joins them, then reports a failure. The bands write
 * to separate rows of one pixel buffer, so they need no lock.
 */
#include "engine/render/SvgBands.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/RsvgLibrary.hpp"

namespace engine {
namespace {

struct Band {
  int top = 0, rows = 0;
  std::string error;  // empty when drawn
};

// Shared by reference with the workers and not changed once they start; it lives in
// RenderDocument's frame, so they must be joined before that returns.
struct Target {
  unsigned char* data = nullptr;
  int width = 0, height = 0, stride = 0;
  cairo_matrix_t matrix{};
  RsvgRectangle viewport{};
};

void DrawBand(const RsvgLibrary& rsvg, RsvgHandle* handle, const Target& target, Band& band) {
  cairo_surface_t* surface =
      rsvg.ImageSurfaceCreateForData(target.data + static_cast<std::ptrdiff_t>(band.top) * target.stride,
                                     CAIRO_FORMAT_ARGB32, target.width, band.rows, target.stride);
  cairo_t* cr = rsvg.Create(surface);
  // The target's transform moved up by the band's top, in whole rows.
  cairo_matrix_t matrix = target.matrix;
  // y0 is in device pixels whatever the scale: in a band whose top is 400, what belongs on row 450
  // lands on the band's row 50.
  matrix.y0 -= band.top;
  rsvg.SetMatrix(cr, &matrix);
  GError* error = nullptr;
  const gboolean drawn = rsvg.RenderDocument(handle, cr, &target.viewport, &error);
  rsvg.Destroy(cr);
  rsvg.SurfaceFlush(surface);
  if (!drawn)
    band.error = error ? error->message : "unknown error";
  else if (rsvg.SurfaceStatus(surface) != CAIRO_STATUS_SUCCESS)
    band.error = "cairo could not raster it";
  if (error) g_error_free(error);
  rsvg.SurfaceDestroy(surface);
}

void ParseAndDrawBand(const RsvgLibrary& rsvg, std::string_view svg, const Target& target, Band& band) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg.NewFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    band.error = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return;
  }
  DrawBand(rsvg, handle, target, band);
  rsvg.ObjectUnref(handle);
}

}  // namespace

int SvgBands::BandsFor(std::string_view svg, int width, int height) {
  // The text is searched as a plain substring, so the word even in an id or a comment keeps the
  // art in one piece.
  if (width <= 0 || height < 2 * kMinRows || svg.find("filter") != std::string_view::npos) return 1;
  // hardware_concurrency may return 0 when the count is unknown.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const long long pixels = static_cast<long long>(width) * height;
  const int byPixels = static_cast<int>(std::min<long long>(pixels / kMinPixels, kMostBands));
  // 1080x1080 on 8 cores: 11 by rows, 1166400 / 524288 = 2 by pixels, so 2 bands. The lower bound
  // matters when byPixels is 0.
  return std::clamp(std::min({cores, height / kMinRows, byPixels}), 1, kMostBands);
}

gboolean SvgBands::RenderDocument(RsvgHandle* handle, std::string_view svg, cairo_t* cr, const RsvgRectangle* viewport,
                                  GError** error) {
  const RsvgLibrary* rsvg = RsvgLibrary::Shared();
  // The count is moot here: the call below sets the error and returns FALSE.
  if (!rsvg) return RenderDocument(handle, svg, cr, viewport, error, 1);
  cairo_surface_t* surface = rsvg->GetTarget(cr);
  const bool image = rsvg->SurfaceGetType(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  const int bands =
      image ? BandsFor(svg, rsvg->ImageSurfaceGetWidth(surface), rsvg->ImageSurfaceGetHeight(surface)) : 1;
  return RenderDocument(handle, svg, cr, viewport, error, bands);
}

gboolean SvgBands::RenderDocument(RsvgHandle* handle, std::string_view svg, cairo_t* cr, const RsvgRectangle* viewport,
                                  GError** error, int bands) {
  // A caller with a handle has the library open already; this only finds it
  // (and refuses, rather than crashes, should a handle come from elsewhere).
  const RsvgLibrary* rsvg = RsvgLibrary::Shared();
  if (!rsvg) {
    g_set_error(error, g_quark_from_static_string("orbalis-rsvg-library"), 0, "%s is not loaded", RsvgLibrary::kFile);
    return FALSE;
  }
  cairo_surface_t* surface = rsvg->GetTarget(cr);
  // DrawBand lays ARGB32 surfaces over the pixels and the viewport is copied, so any other target
  // or a null viewport is drawn whole.
  if (bands <= 1 || rsvg->SurfaceGetType(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      rsvg->ImageSurfaceGetFormat(surface) != CAIRO_FORMAT_ARGB32 || !viewport)
    return rsvg->RenderDocument(handle, cr, viewport, error);
  // Cairo must finish its pending drawing before the pixels are written behind its back;
  // SurfaceMarkDirty below tells it that they changed.
  rsvg->SurfaceFlush(surface);
  Target target;
  target.data = rsvg->ImageSurfaceGetData(surface);
  target.width = rsvg->ImageSurfaceGetWidth(surface);
  target.height = rsvg->ImageSurfaceGetHeight(surface);
  target.stride = rsvg->ImageSurfaceGetStride(surface);
  rsvg->GetMatrix(cr, &target.matrix);
  target.viewport = *viewport;
  if (!target.data) return rsvg->RenderDocument(handle, cr, viewport, error);
  bands = std::min(bands, target.height);

  std::vector<Band> parts(static_cast<std::size_t>(bands));
  for (int i = 0; i < bands; ++i) {
    // Rounding leaves neither gap nor overlap: 1000 rows in 3 bands start at 0, 333 and 666 and
    // hold 333, 333 and 334.
    parts[static_cast<std::size_t>(i)].top = target.height * i / bands;
    parts[static_cast<std::size_t>(i)].rows = target.height * (i + 1) / bands - target.height * i / bands;
  }
  std::vector<std::thread> workers;
  std::vector<Band*> unstarted;  // drawn here when no thread could be had
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Stays valid while the workers run, as parts is never resized after this.
    Band* band = &parts[i];
    try {
      workers.emplace_back([rsvg, svg, &target, band] { ParseAndDrawBand(*rsvg, svg, target, *band); });
    } catch (const std::system_error&) {
      unstarted.push_back(band);
    }
  }
  DrawBand(*rsvg, handle, target, parts[0]);
  // After the first band and on the same thread, so the caller's handle serves one drawing at a
  // time.
  for (Band* band : unstarted) DrawBand(*rsvg, handle, target, *band);
  // Until here the workers may still be writing pixels and their band's error.
  for (std::thread& worker : workers) worker.join();
  rsvg->SurfaceMarkDirty(surface);
  // The topmost failed band gives the error; the other bands' pixels stay drawn.
  for (const Band& band : parts) {
    if (band.error.empty()) continue;
    g_set_error(error, rsvg->ErrorQuark(), RSVG_ERROR_FAILED, "%s", band.error.c_str());
    return FALSE;
  }
  return TRUE;
}

}  // namespace engine
