/*
 * Checks PNG decoding against files assembled in memory, then takes real files through the writer,
 * the reader and the texture cache. A picture is a list of raw samples that becomes chunks and
 * then bytes; the damage cases step in between those two stages, so lengths and checksums are
 * worked out after the change. Good files must give exact pixels, damaged ones no image and a
 * reason. The tests on disk share a fixture that makes a scratch directory and empties the
 * engine's log before each test body runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/render/PngReader.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/TextureCache.hpp"

namespace {

using engine::PngReader;

// PNG files made byte by byte here, so each colour type, depth and kind of
// damage is exactly what the case says, with no encoder in between. The
// pixel data is stored uncompressed (zlib's stored blocks), every row
// unfiltered.
namespace png {

// CRC-32 worked bit by bit, low bit first. Subtracting the low bit from zero gives a mask of all
// ones or all zeros, so the polynomial is mixed in only when the bit shifted out was 1.
std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, the order PNG uses for lengths, sizes and checksums and zlib for
// its trailing Adler-32.
void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Wraps the bytes as a zlib stream without compressing them: a two-byte header, blocks of at most
// 65535 bytes, then the Adler-32 of the raw data. For 105 bytes the single block starts 01 69 00
// 96 ff: last block, length low byte first, then the length's complement.
std::string Stored(const std::string& raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  // The test comes at the end so that empty input still produces one final block of length zero; a
  // stream needs a block marked as last.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    // The flag is set on the block that reaches the end of the data, so exactly one block carries
    // it.
    z.push_back(at + n == raw.size() ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xff));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xff));
    z.push_back(static_cast<char>((~n >> 8) & 0xff));
    z += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32: a starts at 1 and sums the bytes, b sums the running values of a, both modulo 65521.
  // It covers the raw bytes, not the block headers.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  return z;
}

struct Chunk {
  std::string type;
  std::string data;
  // Makes Serialise write a checksum that is off by one bit while the chunk's contents stay
  // intact.
  bool badCrc = false;
};

// The length counts the data alone, whereas the checksum covers type and data together. Both are
// computed here from the chunk as it stands, so a test that edits a chunk gets a consistent file
// unless it sets badCrc.
std::string Serialise(const std::vector<Chunk>& chunks) {
  std::string out = "\x89PNG\r\n\x1a\n";
  for (const Chunk& chunk : chunks) {
    Put32(out, static_cast<std::uint32_t>(chunk.data.size()));
    out += chunk.type + chunk.data;
    Put32(out, Crc(chunk.type + chunk.data) ^ (chunk.badCrc ? 1u : 0u));
  }
  return out;
}

// PNG's own colour type codes; Header writes them into the file unchanged.
constexpr int kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6;

// Samples per pixel in the file. A palette picture has one, the index, and shares the default with
// grey.
int Channels(int colour) {
  switch (colour) {
    case kRgb: return 3;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 1;
  }
}

// A picture as its samples: row by row, each pixel's channels in file order.
struct Picture {
  // The sample count is not checked against the size. Rows indexes samples by width, height and
  // channels, so a caller must supply width * height * channels of them before the picture is
  // serialised.
  Picture(int width, int height, int depth, int colour, std::vector<unsigned> samples, std::string palette = {},
          std::string transparency = {})
      : width(width), height(height), depth(depth), colour(colour), samples(std::move(samples)),
        palette(std::move(palette)), transparency(std::move(transparency)) {}
  int width, height, depth, colour;
  std::vector<unsigned> samples;
  std::string palette;  // RGB triples
  // The tRNS chunk's bytes as they go into the file: one alpha per palette entry, or for grey and
  // RGB the keyed-out colour at two bytes a channel.
  std::string transparency;
  // Alters the header's last byte and the order of the pixel data; the samples stay in plain row
  // order either way.
  bool interlaced = false;
};

// The rows of the (sub)image of pixels x0 + i * dx, y0 + j * dy, each after its filter byte.
std::string Rows(const Picture& p, int x0, int y0, int dx, int dy) {
  std::string raw;
  const int channels = Channels(p.colour);
  for (int y = y0; y < p.height; y += dy) {
    // Filter type 0: the row's bytes are the samples themselves.
    raw.push_back('\0');
    // Declared inside the row loop, so each row starts on a fresh byte and no bits carry over from
    // the row above.
    unsigned bits = 0, filled = 0;
    for (int x = x0; x < p.width; x += dx)
      for (int c = 0; c < channels; ++c) {
        const unsigned sample = p.samples[static_cast<std::size_t>((y * p.width + x) * channels + c)];
        // Two bytes a sample, high byte first. These never pass through the bit accumulator below.
        if (p.depth == 16) {
          raw.push_back(static_cast<char>(sample >> 8));
          raw.push_back(static_cast<char>(sample & 0xff));
          continue;
        }
        // Earlier samples end up in the higher bits. At 8 bits the accumulator fills and empties
        // with each sample; at 2 bits it takes four.
        bits = (bits << p.depth) | sample;
        filled += static_cast<unsigned>(p.depth);
        if (filled == 8) {
          raw.push_back(static_cast<char>(bits));
          bits = filled = 0;
        }
      }
    // Pushes a partly filled last byte up to its high end. Three 2-bit samples 0, 1, 2 give
    // 000110, and the shift by 2 makes it 00011000, or 0x18.
    if (filled > 0) raw.push_back(static_cast<char>(bits << (8 - filled)));
  }
  return raw;
}

std::string PixelData(const Picture& p) {
  if (!p.interlaced) return Rows(p, 0, 0, 1, 1);
  // Adam7's seven passes; a pass with no pixels has no rows at all.
  constexpr std::array<std::array<int, 4>, 7> kPasses{{
      {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
  std::string raw;
  // Without the width test a pass whose first column lies outside the picture would still get a
  // filter byte for each row. A 5 x 5 picture has pixels in all seven passes: 1, 1, 2, 2, 3, 6 and
  // 10, together 25.
  for (const auto& [x0, y0, dx, dy] : kPasses)
    if (x0 < p.width && y0 < p.height) raw += Rows(p, x0, y0, dx, dy);
  return raw;
}

std::string Header(const Picture& p) {
  std::string ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(p.width));
  Put32(ihdr, static_cast<std::uint32_t>(p.height));
  // The two zeros are the compression and filter methods, the only values PNG defines. With the
  // two sizes before them the header comes to 13 bytes.
  ihdr += {static_cast<char>(p.depth), static_cast<char>(p.colour), 0, 0, static_cast<char>(p.interlaced ? 1 : 0)};
  return ihdr;
}

// PNG wants the palette before the transparency and both before the pixel data. The damage cases
// rely on positions here: the header is first, the pixel data is second from the end, and it is at
// index 1 when the picture has neither palette nor transparency.
std::vector<Chunk> Chunks(const Picture& p) {
  std::vector<Chunk> chunks{{"IHDR", Header(p)}};
  if (!p.palette.empty()) chunks.push_back({"PLTE", p.palette});
  if (!p.transparency.empty()) chunks.push_back({"tRNS", p.transparency});
  chunks.push_back({"IDAT", Stored(PixelData(p))});
  chunks.push_back({"IEND", ""});
  return chunks;
}

std::string File(const Picture& p) { return Serialise(Chunks(p)); }

}  // namespace png

// Red sits in the lowest byte and alpha in the highest, so Rgba(1, 2, 3) is 0xff030201.
std::uint32_t Rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) { return r | g << 8 | b << 16 | a << 24; }

// A 5 x 5 picture whose every pixel differs, for the interlaced passes.
png::Picture Gradient(int colour, int depth) {
  png::Picture p{5, 5, depth, colour, {}};
  const unsigned top = depth == 16 ? 65535 : 255;
  // 37 shares no factor with 256, so 8-bit values would repeat only after 256 samples; RGBA uses
  // 100. The eighth sample, 7 * 37 = 259, wraps to 3.
  for (int i = 0; i < 25 * png::Channels(colour); ++i) p.samples.push_back(static_cast<unsigned>(i * 37) % (top + 1));
  return p;
}

TEST(PngReaderTest, EachColourTypeAndDepthComesOutAsStraightRgba) {
  struct Case {
    const char* name;
    png::Picture picture;
    std::vector<std::uint32_t> expected;
  };
  // Expected values follow from the depth: a 2-bit grey level n becomes n * 85, so 3 gives 255.
  // Palette entries beyond the transparency list stay opaque, as entry 2 does in the 8-bit palette
  // case. Strings holding zero bytes are given with their length, since a bare literal would end
  // at the first zero.
  const Case cases[] = {
      {"RGBA, 8 bits", {3, 1, 8, png::kRgba, {255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 0}},
       {Rgba(255, 0, 0), Rgba(0, 255, 0, 128), Rgba(10, 20, 30, 0)}},
      {"RGB, 8 bits", {2, 1, 8, png::kRgb, {1, 2, 3, 250, 251, 252}}, {Rgba(1, 2, 3), Rgba(250, 251, 252)}},
      {"grey, 8 bits", {3, 1, 8, png::kGrey, {0, 128, 255}}, {Rgba(0, 0, 0), Rgba(128, 128, 128), Rgba(255, 255, 255)}},
      // Odd widths leave part of each row's last byte unused.
      {"grey, 2 bits", {3, 2, 2, png::kGrey, {0, 1, 2, 3, 2, 1}},
       {Rgba(0, 0, 0), Rgba(85, 85, 85), Rgba(170, 170, 170), Rgba(255, 255, 255), Rgba(170, 170, 170),
        Rgba(85, 85, 85)}},
      {"grey and alpha, 8 bits", {2, 1, 8, png::kGreyAlpha, {40, 255, 200, 60}},
       {Rgba(40, 40, 40), Rgba(200, 200, 200, 60)}},
      {"palette, 8 bits, with alpha for the first entries",
       {3, 1, 8, png::kPalette, {2, 0, 1}, std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff", 9),
        std::string("\x80\x00", 2)},
       {Rgba(0, 0, 255), Rgba(255, 0, 0, 128), Rgba(0, 255, 0, 0)}},
      {"palette, 4 bits", {3, 1, 4, png::kPalette, {1, 0, 1}, std::string("\x10\x20\x30\x40\x50\x60", 6)},
       {Rgba(0x40, 0x50, 0x60), Rgba(0x10, 0x20, 0x30), Rgba(0x40, 0x50, 0x60)}},
      // 16-bit channels keep their high byte.
      {"RGB, 16 bits", {2, 1, 16, png::kRgb, {0x12ff, 0x3400, 0xffff, 0, 0x0101, 0x8080}},
       {Rgba(0x12, 0x34, 0xff), Rgba(0, 0x01, 0x80)}},
      {"RGBA, 16 bits", {1, 1, 16, png::kRgba, {0xff00, 0x00ff, 0x7777, 0x8000}}, {Rgba(0xff, 0, 0x77, 0x80)}},
      {"grey, 16 bits, one level keyed out",
       {2, 1, 16, png::kGrey, {0x1234, 0x5678}, {}, std::string("\x12\x34", 2)},
       {Rgba(0x12, 0x12, 0x12, 0), Rgba(0x56, 0x56, 0x56)}},
      {"RGB, 8 bits, one colour keyed out",
       {2, 1, 8, png::kRgb, {9, 8, 7, 1, 2, 3}, {}, std::string("\x00\x09\x00\x08\x00\x07", 6)},
       {Rgba(9, 8, 7, 0), Rgba(1, 2, 3)}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto image = PngReader::Decode(png::File(c.picture), &error);
    // Stops the test here on failure, because the lines below dereference the image.
    ASSERT_TRUE(image) << c.name << ": " << error;
    EXPECT_EQ(image->width, c.picture.width) << c.name;
    EXPECT_EQ(image->height, c.picture.height) << c.name;
    EXPECT_EQ(image->pixels, c.expected) << c.name;
  }
}

// The plain file's decoding is the yardstick, so this shows only that the two layouts agree; the
// test above pins down actual values.
TEST(PngReaderTest, AnInterlacedFileGivesThePixelsOfThePlainOne) {
  for (const auto& [colour, depth] : {std::pair{png::kRgba, 8}, std::pair{png::kGrey, 8}, std::pair{png::kRgb, 16}}) {
    png::Picture plain = Gradient(colour, depth);
    png::Picture interlaced = plain;
    interlaced.interlaced = true;
    const auto expected = PngReader::Decode(png::File(plain));
    const auto got = PngReader::Decode(png::File(interlaced));
    ASSERT_TRUE(expected && got) << "colour type " << colour << ", " << depth << " bits";
    EXPECT_EQ(got->pixels, expected->pixels) << "colour type " << colour << ", " << depth << " bits";
  }
}

// Damaged and hostile files: each is refused with a reason, never read past
// its end, never allocated for at the size it claims.
TEST(PngReaderTest, DamagedAndHostileFilesAreRefusedWithAReason) {
  const png::Picture rgba = Gradient(png::kRgba, 8);
  const std::string good = png::File(rgba);
  // Applies the change to the chunks and serialises afterwards, so lengths and checksums match the
  // altered contents and the file is refused for the intended damage.
  const auto damaged = [](const png::Picture& p, auto change) {
    std::vector<png::Chunk> chunks = png::Chunks(p);
    change(chunks);
    return png::Serialise(chunks);
  };
  // The pixel data of `p` under a header that says otherwise.
  const auto headerSays = [&](const png::Picture& p, auto change) {
    png::Picture claimed = p;
    change(claimed);
    // Only the header is replaced; the pixel data still comes from `p`.
    return damaged(p, [&](std::vector<png::Chunk>& chunks) { chunks[0].data = png::Header(claimed); });
  };
  // Half the pixel data, soundly compressed, under the picture's own header.
  const auto halfThePixels = [&](const png::Picture& p) {
    return damaged(p, [&](std::vector<png::Chunk>& chunks) {
      const std::string raw = png::PixelData(p);
      // Stored again after the cut, so the zlib stream is complete and its checksum right. For the
      // 8-bit RGBA picture 52 of 105 bytes remain: two rows of 21 and part of the third.
      chunks[chunks.size() - 2].data = png::Stored(raw.substr(0, raw.size() / 2));
    });
  };
  const png::Picture grey = Gradient(png::kGrey, 8);
  png::Picture interlaced = rgba;
  interlaced.interlaced = true;
  // The cuts are placed by the layout. The first 8 bytes are the signature; 20 bytes end just
  // after the header's width; half of the 173-byte file, 86, falls inside the pixel data, which
  // runs from byte 41 to 156.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a PNG", "GIF89a\x01\x00\x01\x00"},
      {"the signature alone", good.substr(0, 8)},
      {"cut inside the header", good.substr(0, 20)},
      {"cut inside the pixels", good.substr(0, good.size() / 2)},
      {"a wrong checksum on the header", damaged(rgba, [](auto& chunks) { chunks[0].badCrc = true; })},
      {"a wrong checksum on the pixels", damaged(rgba, [](auto& chunks) { chunks[1].badCrc = true; })},
      {"no pixel data", damaged(rgba, [](auto& chunks) { chunks.erase(chunks.begin() + 1); })},
      {"pixel data that is not deflate", damaged(rgba, [](auto& chunks) { chunks[1].data = "not zlib at all"; })},
      {"half the rows", halfThePixels(rgba)},
      {"a million pixels a side claimed by a tiny file",
       headerSays(rgba, [](png::Picture& p) { p.width = p.height = 1000000; })},
      {"one pixel wider than the largest side", headerSays(rgba, [](png::Picture& p) { p.width = PngReader::kMaxSide + 1; })},
      {"no width", headerSays(rgba, [](png::Picture& p) { p.width = 0; })},
      {"16 bits, half the rows", halfThePixels(Gradient(png::kRgba, 16))},
      {"grey at 3 bits", headerSays(grey, [](png::Picture& p) { p.depth = 3; })},
      {"palette without its colours", headerSays(grey, [](png::Picture& p) { p.colour = png::kPalette; })},
      {"palette at 16 bits", headerSays(grey, [](png::Picture& p) {
         p.colour = png::kPalette;
         p.depth = 16;
       })},
      {"interlaced, half the data", halfThePixels(interlaced)},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by an earlier one cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(PngReader::Decode(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Gives each test an empty log and a scratch directory that goes away with the fixture, whether or
// not the test passed.
class PngFileTest : public ::testing::Test {
 protected:
  PngFileTest() {
    // The process id keeps test processes running at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("orbalis-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::Clear();
  }
  ~PngFileTest() override {
    // This overload reports failure through the code instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::filesystem::path dir;
};

TEST_F(PngFileTest, WrittenPicturesReadBackAsTheyWere) {
  std::vector<std::uint32_t> pixels;
  // Alpha wraps within a byte and starts at 0, so the first pixel has green 255 under full
  // transparency. Its colour must survive the round trip too.
  for (int i = 0; i < 7 * 3; ++i) pixels.push_back(Rgba(i * 11, 255 - i, i * 3, (i * 29) & 0xff));
  // Write's result is true on failure, hence the inverted check.
  ASSERT_FALSE(engine::PngWriter::Write(dir / "shot.png", 7, 3, pixels.data()));
  std::string error;
  const auto read = PngReader::ReadFile(dir / "shot.png", &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 7);
  EXPECT_EQ(read->height, 3);
  EXPECT_EQ(read->pixels, pixels);
}

TEST_F(PngFileTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  const std::uint32_t pixel = Rgba(1, 2, 3);
  // The parent directory does not exist, and Write is expected to fail rather than create it.
  EXPECT_TRUE(engine::PngWriter::Write(dir / "missing" / "shot.png", 1, 1, &pixel));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing" / "shot.png"));
  EXPECT_TRUE(engine::PngWriter::Write(dir / "empty.png", 0, 1, &pixel));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
  std::string error;
  EXPECT_FALSE(PngReader::ReadFile(dir / "none.png", &error));
  EXPECT_FALSE(error.empty());
}

// The cache shows a good file as it is, and a bad one as the placeholder
// with a line naming the file and why.
TEST_F(PngFileTest, TheCacheShowsGoodFilesAndPlaceholdersForBadOnes) {
  // The assertion returns from this lambda only; the test itself carries on after a failed open.
  const auto write = [&](const char* name, const std::string& bytes) {
    std::FILE* f = std::fopen((dir / name).c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  const png::Picture picture{2, 1, 8, png::kGreyAlpha, {40, 255, 200, 60}};
  const std::string good = png::File(picture);
  write("good.png", good);
  // The last 20 bytes are the 12-byte end chunk, the pixel chunk's checksum and the zlib checksum.
  // Every pixel is still there, yet the file must be refused.
  write("cut.png", good.substr(0, good.size() - 20));
  engine::TextureCache cache;
  const auto shown = cache.GetPng((dir / "good.png").string());
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->isPlaceholder());
  EXPECT_EQ(shown->pixels(), (std::vector<std::uint32_t>{Rgba(40, 40, 40), Rgba(200, 200, 200, 60)}));
  // Must come before the bad file is loaded, so that the single entry counted below can belong
  // only to that file.
  EXPECT_TRUE(engine::Log::Entries().empty());

  const auto cut = cache.GetPng((dir / "cut.png").string());
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->isPlaceholder());
  // Asserted rather than expected, since the next check reads entry 0.
  ASSERT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_NE(engine::Log::Entries()[0].text.find("cut.png' cannot be decoded ("), std::string::npos)
      << engine::Log::Entries()[0].text;
}

}  // namespace
