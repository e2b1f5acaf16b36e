#pragma once
// For the types and the functions' signatures only: the library itself is
// opened at run time.
#include <librsvg/rsvg.h>

#include <memory>
#include <string>

namespace engine {

// librsvg, opened the first time art is rasterised instead of when the
// program starts: it brings its own text layout, image loaders and XML
// parser, whose loading and relocation cost every start-up several
// milliseconds, while a run that draws nothing never needs it. A window run
// can Preload it while the window opens, so its first frame does not wait.
class RsvgLibrary {
 public:
  static constexpr const char* kFile = "librsvg-2.so.2";

  // The process's library, opened on the first call (or waited for when a
  // Preload is opening it); null when it is not installed or lacks a
  // function the engine calls, logged once at the first call, and SVG art is
  // then drawn as placeholders. Safe from any thread.
  static const RsvgLibrary* Shared();
  // Starts opening Shared's library on a thread of its own and returns at
  // once; a later Shared waits for that opening instead of opening again.
  // Calls after the first do nothing.
  static void Preload();
  // A library by file name, opened afresh; null with why in `error`. For
  // Shared and for tests that check a missing or foreign library is refused.
  static std::unique_ptr<const RsvgLibrary> Open(const std::string& file, std::string* error);

  // While one lives, Shared and Preload open `file` instead of kFile, from
  // the start (its own once-only opening and log line): for tests of a
  // missing or broken library in a process that has loaded the real one.
  // Made and dropped while no other thread asks for the library.
  class FileOverride;

  decltype(&rsvg_handle_new_from_data) NewFromData = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) GetIntrinsicSizeInPixels = nullptr;
  decltype(&rsvg_handle_get_intrinsic_dimensions) GetIntrinsicDimensions = nullptr;
  decltype(&rsvg_handle_render_document) RenderDocument = nullptr;
  // What RSVG_ERROR names, for errors reported as the library's own.
  decltype(&rsvg_error_quark) ErrorQuark = nullptr;
  decltype(&g_object_unref) ObjectUnref = nullptr;

  // cairo, which librsvg draws with and brings in: taken from the same
  // opening, so a start that rasterises nothing loads neither.
  decltype(&cairo_image_surface_create_for_data) ImageSurfaceCreateForData = nullptr;
  decltype(&cairo_image_surface_get_data) ImageSurfaceGetData = nullptr;
  decltype(&cairo_image_surface_get_format) ImageSurfaceGetFormat = nullptr;
  decltype(&cairo_image_surface_get_width) ImageSurfaceGetWidth = nullptr;
  decltype(&cairo_image_surface_get_height) ImageSurfaceGetHeight = nullptr;
  decltype(&cairo_image_surface_get_stride) ImageSurfaceGetStride = nullptr;
  decltype(&cairo_surface_get_type) SurfaceGetType = nullptr;
  decltype(&cairo_surface_flush) SurfaceFlush = nullptr;
  decltype(&cairo_surface_mark_dirty) SurfaceMarkDirty = nullptr;
  decltype(&cairo_surface_status) SurfaceStatus = nullptr;
  decltype(&cairo_surface_destroy) SurfaceDestroy = nullptr;
  decltype(&cairo_create) Create = nullptr;
  decltype(&cairo_destroy) Destroy = nullptr;
  decltype(&cairo_get_target) GetTarget = nullptr;
  decltype(&cairo_get_matrix) GetMatrix = nullptr;
  decltype(&cairo_set_matrix) SetMatrix = nullptr;
  decltype(&cairo_scale) Scale = nullptr;

 private:
  class Loading;  // one file's once-only opening
  static Loading& Current();
};

class RsvgLibrary::FileOverride {
 public:
  explicit FileOverride(std::string file);
  ~FileOverride();
  FileOverride(const FileOverride&) = delete;
  FileOverride& operator=(const FileOverride&) = delete;

 private:
  std::unique_ptr<Loading> loading_;
  Loading* previous_ = nullptr;
};

}  // namespace engine
