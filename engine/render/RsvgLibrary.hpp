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
