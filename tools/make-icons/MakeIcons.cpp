// Rasterises the app's icon into the square PNG sizes a desktop's icon theme
// and a window's title bar ask for, from the one SVG that is its source.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <string>

namespace {

bool WritePng(RsvgHandle* svg, int side, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(side), static_cast<double>(side)};
  GError* error = nullptr;
  bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error) != 0;
  if (!ok) {
    std::fprintf(stderr, "make-icons: cannot draw the icon: %s\n", error ? error->message : "unknown error");
    g_clear_error(&error);
  }
  cairo_destroy(cr);
  if (ok && cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
    ok = false;
  }
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

// make-icons SOURCE.svg OUTPUT_PREFIX SIZE...: writes OUTPUT_PREFIX-SIZE.png for each size.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make-icons SOURCE.svg OUTPUT_PREFIX SIZE...\n");
    return 2;
  }
  GError* error = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(argv[1], &error);
  if (!svg) {
    std::fprintf(stderr, "make-icons: cannot read %s: %s\n", argv[1], error ? error->message : "unknown error");
    g_clear_error(&error);
    return 1;
  }
  int failures = 0;
  for (int i = 3; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    if (side <= 0 || side > 4096) {
      std::fprintf(stderr, "make-icons: bad size '%s'\n", argv[i]);
      ++failures;
      continue;
    }
    if (!WritePng(svg, side, std::string(argv[2]) + "-" + std::to_string(side) + ".png")) ++failures;
  }
  g_object_unref(svg);
  return failures == 0 ? 0 : 1;
}
