/*
 * Writes a block of four-byte pixels to a PNG file and leaves no partial file behind on failure.
 * Write points the rows at the caller's pixels, creates libpng's structures, opens the file and
 * lets WriteFrom encode it. A libpng error passes through OnError into Writing's message and jumps
 * back to WriteFrom's setjmp, so Write alone decides about closing, removing and reporting.
 */
#include "engine/render/PngWriter.hpp"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {

// As in the reader: libpng's errors longjmp, so what owns memory or a file
// lives here, outside the frame that calls it.
struct Writing {
  std::FILE* file = nullptr;
  std::string error;
  std::vector<png_const_bytep> rows;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Writing() {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<Writing*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool WriteFrom(Writing& writing, int width, int height) {
  // An error in the calls below lands here a second time with a nonzero result, so the frame must
  // own nothing that needs a destructor.
  if (setjmp(png_jmpbuf(writing.png))) return false;
  png_init_io(writing.png, writing.file);
  // zlib's fastest level and one cheap filter: a 1080 x 1920 screenshot in
  // a few milliseconds instead of tens.
  png_set_compression_level(writing.png, 1);
  png_set_filter(writing.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(writing.png, writing.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(writing.png, writing.info);
  // libpng's signature wants non-const rows; writing only reads them, so the caller's pixels stay
  // as they were.
  png_write_image(writing.png, const_cast<png_bytepp>(writing.rows.data()));
  png_write_end(writing.png, nullptr);
  return true;
}

}  // namespace

std::optional<std::string> PngWriter::Write(const std::filesystem::path& file, int width, int height,
                                            const std::uint32_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return std::string("an empty picture");
  Writing writing;
  writing.rows.resize(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    writing.rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_const_bytep>(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  writing.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, &OnError, &OnWarning);
  if (writing.png) writing.info = png_create_info_struct(writing.png);
  if (!writing.info) return std::string("out of memory");
  writing.file = std::fopen(file.c_str(), "wb");
  if (!writing.file) return std::string(std::strerror(errno));
  bool written = WriteFrom(writing, width, height);
  // Closing flushes the last buffered bytes, so a full disk may show up only here. The exchange
  // keeps ~Writing from closing twice, and an earlier libpng message is not overwritten.
  if (std::fclose(std::exchange(writing.file, nullptr)) != 0 && written) {
    writing.error = std::strerror(errno);
    written = false;
  }
  if (written) return std::nullopt;
  std::error_code ignored;
  // Reached only once fopen has succeeded, and "wb" has by then emptied any earlier file of this
  // name.
  std::filesystem::remove(file, ignored);
  return writing.error;
}

}  // namespace engine
