#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Straight RGBA pixels (bytes R, G, B, A in memory, rows top first) into a
// PNG file through libpng, for screenshots. Written fast rather than small:
// a picture is written in a script's frame, and disk is cheap.
class PngWriter {
 public:
  // Nothing when written, else why not; a file left half-written is removed.
  static std::optional<std::string> Write(const std::filesystem::path& file, int width, int height,
                                          const std::uint32_t* rgba);
};

}  // namespace engine
