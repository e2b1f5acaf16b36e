#include "engine/render/RsvgLibrary.hpp"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/DynamicLibrary.hpp"
#include "engine/base/Log.hpp"

namespace engine {

// The opening runs once, on whichever thread asks first (a Preload's or a
// rasteriser's); the others wait in call_once until it is done. The failure
// is logged by the first thread that wants the library, never by a Preload's:
// that thread may still run while the process exits and its log goes.
class RsvgLibrary::Loading {
 public:
  // `forever`: the process's own, never dropped, whose Preload thread is
  // left to end by itself; an override's is waited for when it goes.
  Loading(std::string file, bool forever) : file_(std::move(file)), forever_(forever) {}
  ~Loading() {
    if (preloader_.joinable()) preloader_.join();
  }

  const RsvgLibrary* Opened() {
    std::call_once(opened_, [this] { library_ = RsvgLibrary::Open(file_, &error_); });
    return library_.get();
  }

  const RsvgLibrary* Wanted() {
    const RsvgLibrary* library = Opened();
    if (!library)
      std::call_once(logged_, [this] {
        std::string line = "[RsvgLibrary] cannot load ";
        line.append(file_).append(" (").append(error_).append("); SVG art is drawn as placeholders");
        Log::Warning(line);
      });
    return library;
  }

  // A FileOverride's, while one lives.
  static inline std::atomic<Loading*> overriding{nullptr};

  void Preload() {
    if (preloading_.exchange(true)) return;
    try {
      preloader_ = std::thread([this] { Opened(); });
      if (forever_) preloader_.detach();
    } catch (const std::system_error&) {
      // No thread to be had: the first use opens it instead.
    }
  }

 private:
  const std::string file_;
  const bool forever_;
  std::once_flag opened_;
  std::unique_ptr<const RsvgLibrary> library_;
  std::string error_;
  std::once_flag logged_;
  std::atomic<bool> preloading_{false};
  std::thread preloader_;
};

std::unique_ptr<const RsvgLibrary> RsvgLibrary::Open(const std::string& file, std::string* error) {
  // Kept open for the life of the process: its types stay registered with
  // GObject once made, and textures drawn through it may be made on any
  // thread until the end.
  return DynamicLibrary::Load<RsvgLibrary>(file, error, [](RsvgLibrary& library, const auto& bind) {
    return bind("rsvg_handle_new_from_data", library.NewFromData) &&
           bind("rsvg_handle_get_intrinsic_size_in_pixels", library.GetIntrinsicSizeInPixels) &&
           bind("rsvg_handle_get_intrinsic_dimensions", library.GetIntrinsicDimensions) &&
           bind("rsvg_handle_render_document", library.RenderDocument) &&
           bind("rsvg_error_quark", library.ErrorQuark) && bind("g_object_unref", library.ObjectUnref) &&
           bind("cairo_image_surface_create_for_data", library.ImageSurfaceCreateForData) &&
           bind("cairo_image_surface_get_data", library.ImageSurfaceGetData) &&
           bind("cairo_image_surface_get_format", library.ImageSurfaceGetFormat) &&
           bind("cairo_image_surface_get_width", library.ImageSurfaceGetWidth) &&
           bind("cairo_image_surface_get_height", library.ImageSurfaceGetHeight) &&
           bind("cairo_image_surface_get_stride", library.ImageSurfaceGetStride) &&
           bind("cairo_surface_get_type", library.SurfaceGetType) &&
           bind("cairo_surface_flush", library.SurfaceFlush) &&
           bind("cairo_surface_mark_dirty", library.SurfaceMarkDirty) &&
           bind("cairo_surface_status", library.SurfaceStatus) &&
           bind("cairo_surface_destroy", library.SurfaceDestroy) && bind("cairo_create", library.Create) &&
           bind("cairo_destroy", library.Destroy) && bind("cairo_get_target", library.GetTarget) &&
           bind("cairo_get_matrix", library.GetMatrix) && bind("cairo_set_matrix", library.SetMatrix) &&
           bind("cairo_scale", library.Scale);
  });
}

RsvgLibrary::Loading& RsvgLibrary::Current() {
  if (Loading* overriding = Loading::overriding.load(std::memory_order_acquire)) return *overriding;
  // Never freed: a Preload's thread or a worker drawing art may still use it
  // while the process exits.
  static Loading* const process = new Loading(kFile, true);
  return *process;
}

const RsvgLibrary* RsvgLibrary::Shared() { return Current().Wanted(); }

void RsvgLibrary::Preload() { Current().Preload(); }

RsvgLibrary::FileOverride::FileOverride(std::string file)
    : loading_(std::make_unique<Loading>(std::move(file), false)),
      previous_(Loading::overriding.exchange(loading_.get(), std::memory_order_acq_rel)) {}

RsvgLibrary::FileOverride::~FileOverride() { Loading::overriding.store(previous_, std::memory_order_release); }

}  // namespace engine
