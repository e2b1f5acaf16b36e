#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;            // font size in screen pixels
  Color color = Color::White();  // baked into the texture; tint it further when drawing
  TextAlign align = TextAlign::Left;
  bool bold = false;
  float lineSpacing = 1.0f;  // multiple of the font's line height
};

// Texts drawn through SDL_ttf (HarfBuzz shaping where the library has it).
// The font is found through fontconfig as one that covers Latin, Cyrillic and
// Greek, unless a font file is set (a setting of the app), and the file found
// may be remembered for later runs. Strings are UTF-8.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False (after one warning) when no font could be opened at all: measuring
  // then gives zero sizes and rendering gives empty textures.
  bool available();
  // The font file in use, chosen on first use.
  const std::string& fontPath();
  // Uses this file instead of the fontconfig choice; an unreadable file logs
  // and keeps the previous font.
  bool SetFontPath(const std::string& path);
  // The family fontconfig is asked for first (default "Noto Sans").
  void SetPreferredFamily(std::string family);
  // Starts looking the font up on a worker, so that the first text drawn does
  // not wait for fontconfig to load its configuration (several milliseconds);
  // the font is the one a lookup on first use would choose.
  void FindFontAhead();
  // Keeps the chosen font's file named in `memoFile` (empty: nowhere), set
  // before the font is looked up. Loading fontconfig's configuration costs
  // every start several milliseconds; with the memo a later start opens the
  // remembered file directly while it still opens, and only when it is gone,
  // unreadable or no font does it ask fontconfig again, after one log line,
  // and remember the new choice.
  void RememberFontIn(std::filesystem::path memoFile);
  // How a family's font file is found ("" for none): fontconfig, unless
  // replaced. May run on a worker, so it must touch nothing shared.
  using FontFinder = std::function<std::string(const std::string& family)>;
  void SetFontFinder(FontFinder finder);

  // True when the font has a glyph for every code point of `text` (no tofu).
  bool HasGlyphs(std::string_view text);

  // Width and height in pixels of one line, as RenderLine would draw it.
  Vector2 MeasureLine(std::string_view text, int pixelSize, bool bold = false);
  // The block of lines that RenderBlock makes when wrapping at `maxWidth`
  // pixels (0: no wrapping; "\n" always breaks).
  Vector2 MeasureBlock(std::string_view text, int pixelSize, float maxWidth, bool bold = false,
                       float lineSpacing = 1.0f);
  // The lines `text` breaks into at `maxWidth`, where Unicode lets a line end
  // (a word is cut between letters only when it alone is wider).
  std::vector<std::string> WrapLines(std::string_view text, int pixelSize, float maxWidth, bool bold = false);

  // White-on-transparent text coloured by `style.color`. An empty string gives
  // a 1x1 transparent texture.
  TexturePtr RenderLine(std::string_view text, const TextStyle& style);
  // Several lines aligned inside a block as wide as the widest line (or
  // `maxWidth` when wrapping).
  TexturePtr RenderBlock(std::string_view text, const TextStyle& style, float maxWidth);

  // Line height in pixels of the font at this size.
  int LineHeight(int pixelSize, bool bold = false);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
