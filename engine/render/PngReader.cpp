/*
 * Turns PNG bytes into rows of four-byte pixels by driving libpng through callbacks. ReadFile
 * loads a whole file and hands it to Decode, which checks the signature, sets up a Reading and
 * calls DecodeInto for the libpng work. Reading is the shared state: ReadBytes advances its
 * position, OnError stores its message there and jumps back to DecodeInto's setjmp, and its
 * destructor frees libpng's structures on each way out of Decode.
 */
#include "engine/render/PngReader.hpp"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace engine {
namespace {

// What libpng's callbacks share with the decoder. libpng reports a fatal
// error by longjmp, so the decoding frame below holds nothing with a
// destructor: everything that owns memory lives here, outside it.
struct Reading {
  std::string_view bytes;
  std::size_t at = 0;
  std::string error;
  std::vector<png_bytep> rows;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<Reading*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a damaged optional chunk dropped) leave a
// picture that still shows; only errors refuse one.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
  auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
  // Subtracting from the size cannot wrap, since `at` only moves after this check passes, whereas
  // adding a huge `count` to `at` could.
  if (reading->bytes.size() - reading->at < count) png_error(png, "the file ends early");
  std::memcpy(into, reading->bytes.data() + reading->at, count);
  reading->at += count;
}

// The libpng calls, under its longjmp; false with reading.error set.
bool DecodeInto(Reading& reading, PngReader::Image& image) {
  // Comes before the other libpng calls here, because OnError jumps back to this point; setjmp
  // then returns 1 and the failure leaves as a plain false.
  if (setjmp(png_jmpbuf(reading.png))) return false;
  png_set_read_fn(reading.png, &reading, &ReadBytes);
  // Must precede png_read_info, which tests the header's width and height against these limits.
  png_set_user_limits(reading.png, PngReader::kMaxSide, PngReader::kMaxSide);
  png_read_info(reading.png, reading.info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(reading.png, reading.info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  if (depth == 16) png_set_strip_16(reading.png);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(reading.png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(reading.png);
  const bool keyed = png_get_valid(reading.png, reading.info, PNG_INFO_tRNS) != 0;
  if (keyed) png_set_tRNS_to_alpha(reading.png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(reading.png);
  // Only art with neither an alpha channel nor a transparency chunk needs the filler: plain RGB
  // gains a fourth byte of 255, while a keyed palette already has its alpha.
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !keyed) png_set_filler(reading.png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(reading.png);
  png_read_update_info(reading.png, reading.info);
  // libpng writes straight into image.pixels through the row pointers, so a row longer than width
  // * 4 bytes would run over the next one or past the end.
  if (png_get_rowbytes(reading.png, reading.info) != static_cast<png_size_t>(width) * 4)
    png_error(reading.png, "an unexpected pixel layout");
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  reading.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    reading.rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * width);
  // Runs every pass of an interlaced file over the same rows, which is why they must all stay in
  // memory until it returns.
  png_read_image(reading.png, reading.rows.data());
  return true;
}

}  // namespace

std::optional<PngReader::Image> PngReader::Decode(std::string_view bytes, std::string* error) {
  const auto fail = [error](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The length test comes first because png_sig_cmp reads eight bytes. Nothing is consumed: `at`
  // stays 0 and libpng reads the signature again itself.
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    return fail("not a PNG file");
  Reading reading;
  reading.bytes = bytes;
  reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, &OnError, &OnWarning);
  if (reading.png) reading.info = png_create_info_struct(reading.png);
  // Covers both failed creations, since info stays null when png is null.
  if (!reading.info) return fail("out of memory");
  Image image;
  try {
    if (!DecodeInto(reading, image)) return fail(reading.error);
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
  return image;
}

std::optional<PngReader::Image> PngReader::ReadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open '" + file.string() + "'";
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

}  // namespace engine
