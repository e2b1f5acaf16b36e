#include "engine/render/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <tuple>

#include "engine/base/Log.hpp"
#include "engine/render/LineBreaker.hpp"
#include "engine/storage/Files.hpp"

namespace engine {
namespace {

// Code points that a font must have to be chosen: one each of Latin,
// Cyrillic and Greek.
constexpr FcChar32 kCoverageProbe[] = {U'A', U'z', U'Ж', U'я', U'Ω', U'λ'};

std::string FindFont(const std::string& family) {
  // A configuration of our own, freed when done: the library's shared one
  // is never released.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcCharSet* charset = FcCharSetCreate();
  for (FcChar32 c : kCoverageProbe) FcCharSetAddChar(charset, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  std::string path;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcCharSet* found = nullptr;
    bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &found) == FcResultMatch;
    for (FcChar32 c : kCoverageProbe) covers = covers && FcCharSetHasChar(found, c);
    if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}

// Asked when the preferred family has no font that covers the probe.
const std::string kFallbackFamily = "DejaVu Sans";

// What a lookup ended with: the file, whether it came from the memo (and so
// has yet to show that it opens), and why the memo was passed over. The log
// is the main thread's: a lookup ahead only says why, and Choose logs it.
struct FontChoice {
  std::string path;
  bool remembered = false;
  std::string memoNote;
  bool memoAbsent = false;  // a first start: news, not a fault
};

// The memo holds two lines: the family asked for, then the file chosen for
// it. The file, when the memo is whole, is for this family and still exists.
std::optional<std::string> ReadMemo(const std::filesystem::path& memo, const std::string& family, FontChoice& choice) {
  std::string error;
  const std::optional<std::string> bytes = Files::ReadAll(memo, &error);
  if (!bytes) {
    choice.memoAbsent = error.empty();
    choice.memoNote = error.empty() ? "no font is remembered yet" : "the font memo is unreadable (" + error + ")";
    return std::nullopt;
  }
  const std::size_t familyEnd = bytes->find('\n');
  const std::size_t pathEnd = familyEnd == std::string::npos ? familyEnd : bytes->find('\n', familyEnd + 1);
  const bool whole = pathEnd != std::string::npos && pathEnd + 1 == bytes->size() &&
                     bytes->find('\0') == std::string::npos;
  const std::filesystem::path file = whole ? bytes->substr(familyEnd + 1, pathEnd - familyEnd - 1) : std::string();
  if (!whole || !file.is_absolute()) {
    choice.memoNote = "the font memo '" + memo.string() + "' is not a family and a font file";
    return std::nullopt;
  }
  if (bytes->compare(0, familyEnd, family) != 0) {
    choice.memoAbsent = true;  // the family was changed on purpose
    choice.memoNote = "the remembered font is for '" + bytes->substr(0, familyEnd) + "', not '" + family + "'";
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    choice.memoNote = "the remembered font '" + file.string() + "' is gone";
    return std::nullopt;
  }
  return file.string();
}

void RememberFont(const std::filesystem::path& memo, const std::string& family, const std::string& path) {
  // A name that would not read back as two lines is not worth keeping.
  if (memo.empty() || path.empty() || family.find('\n') != std::string::npos || path.find('\n') != std::string::npos)
    return;
  std::error_code ec;
  std::filesystem::create_directories(memo.parent_path(), ec);
  Files::WriteAtomically(memo, family + "\n" + path + "\n");  // says itself why it failed
}

// The remembered file when the memo names one (and `readMemo`), else the
// finder's choice, remembered at once: a run may end before it draws a text.
// Touches nothing shared, so it may run ahead on a worker.
FontChoice LookUp(const std::filesystem::path& memo, bool readMemo, const std::string& family,
                  const TextRenderer::FontFinder& finder) {
  FontChoice choice;
  if (!memo.empty() && readMemo) {
    if (std::optional<std::string> remembered = ReadMemo(memo, family, choice)) {
      choice.path = std::move(*remembered);
      choice.remembered = true;
      return choice;
    }
  }
  choice.path = finder(family);
  if (choice.path.empty() && family != kFallbackFamily) choice.path = finder(kFallbackFamily);
  RememberFont(memo, family, choice.path);
  return choice;
}

// Decodes one UTF-8 code point; malformed bytes read as U+FFFD and advance one.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return 0xfffd;
  }
  char32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (byte(i + k) & 0xc0) != 0x80) {
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace

struct TextRenderer::Impl {
  bool ttfStarted = false;
  bool chosen = false;
  bool warned = false;
  std::string family = "Noto Sans";
  std::string path;
  std::filesystem::path memoFile;
  FontFinder finder = FindFont;
  // A lookup started ahead for `aheadFamily`.
  std::future<FontChoice> ahead;
  std::string aheadFamily;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  // One face a weight whose size is set for each measure: a face opened at
  // each size builds its shaping tables afresh (half a millisecond a face),
  // and a text fitted to its box is measured at a dozen sizes.
  struct Measurer {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<bool, Measurer> measurers;
  // Widths of lines already shaped: fitting a text tries it at many sizes
  // and widths, and breaking lines measures every prefix of a line.
  std::map<std::tuple<std::string, int, bool>, Vector2> widths;
  std::map<std::pair<int, bool>, int> heights;
  static constexpr std::size_t kMaxWidths = 8192;
  static constexpr int kProbeSize = 16;

  ~Impl() {
    CloseFonts();
    if (ttfStarted) TTF_Quit();
  }
  void CloseFonts() {
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    for (auto& [bold, measurer] : measurers) TTF_CloseFont(measurer.font);
    measurers.clear();
    widths.clear();
    heights.clear();
  }
  void Choose() {
    if (chosen) return;
    chosen = true;
    if (!ttfStarted) {
      if (TTF_Init() != 0) {
        Log::Warning(std::string("[TextRenderer] cannot start SDL_ttf: ") + TTF_GetError());
        return;
      }
      ttfStarted = true;
    }
    if (path.empty()) ChooseFile();
    if (path.empty()) Log::Warning("[TextRenderer] no font with Latin, Cyrillic and Greek letters was found");
  }
  // The remembered file when it still opens, else a lookup, then remembered.
  void ChooseFile() {
    std::optional<FontChoice> found = FoundAhead();
    FontChoice choice = found ? std::move(*found) : LookUp(memoFile, true, family, finder);
    if (!choice.memoNote.empty()) {
      const std::string line = "[TextRenderer] " + choice.memoNote + "; looking the font up";
      choice.memoAbsent ? Log::Info(line) : Log::Warning(line);
    }
    // The face at the probe size is kept: it is the one most texts measure with.
    TTF_Font* probe = choice.path.empty() ? nullptr : Open(choice.path, kProbeSize, false);
    if (!probe && choice.remembered) {
      Log::Warning("[TextRenderer] the remembered font '" + choice.path + "' does not open (" + TTF_GetError() +
                   "); looking the font up");
      choice = LookUp(memoFile, false, family, finder);
      probe = choice.path.empty() ? nullptr : Open(choice.path, kProbeSize, false);
    }
    path = choice.path;
    if (probe) fonts[{kProbeSize, false}] = probe;
  }
  // The lookup started ahead, when it was for the family still wanted.
  std::optional<FontChoice> FoundAhead() {
    if (!ahead.valid()) return std::nullopt;
    FontChoice found = ahead.get();
    if (aheadFamily != family) return std::nullopt;
    return found;
  }
  static TTF_Font* Open(const std::string& file, int pixelSize, bool bold) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return nullptr;
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
#endif
    return font;
  }
  // For sizes and heights only; what is drawn comes from Font.
  TTF_Font* MeasuringFont(int pixelSize, bool bold) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
    Choose();
    if (!ttfStarted || path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    Measurer& measurer = measurers[bold];
    if (!measurer.font) {
      measurer.font = Open(path, pixelSize, bold);
      measurer.size = pixelSize;
    } else if (measurer.size != pixelSize) {
      measurer.size = TTF_SetFontSize(measurer.font, pixelSize) == 0 ? pixelSize : 0;
    }
    if (measurer.font && measurer.size == pixelSize) return measurer.font;
#endif
    return Font(pixelSize, bold);
  }
  TTF_Font* Font(int pixelSize, bool bold) {
    Choose();
    if (!ttfStarted || path.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(pixelSize, bold);
    if (auto found = fonts.find(key); found != fonts.end()) return found->second;
    TTF_Font* font = Open(path, pixelSize, bold);
    if (!font) {
      if (!warned) Log::Warning("[TextRenderer] cannot open font '" + path + "': " + TTF_GetError());
      warned = true;
      return nullptr;
    }
    fonts[key] = font;
    return font;
  }
};

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {}
TextRenderer::~TextRenderer() = default;

bool TextRenderer::available() { return impl_->Font(16, false) != nullptr; }

const std::string& TextRenderer::fontPath() {
  impl_->Choose();
  return impl_->path;
}

bool TextRenderer::SetFontPath(const std::string& path) {
  impl_->Choose();
  if (!impl_->ttfStarted) return false;
  TTF_Font* probe = std::filesystem::is_regular_file(path) ? TTF_OpenFont(path.c_str(), 16) : nullptr;
  if (!probe) {
    Log::Warning("[TextRenderer] font '" + path + "' cannot be opened; keeping '" + impl_->path + "'");
    return false;
  }
  TTF_CloseFont(probe);
  impl_->CloseFonts();
  impl_->path = path;
  return true;
}

void TextRenderer::SetPreferredFamily(std::string family) {
  impl_->family = std::move(family);
  impl_->CloseFonts();
  impl_->path.clear();
  impl_->chosen = false;
}

void TextRenderer::FindFontAhead() {
  if (impl_->chosen || impl_->ahead.valid()) return;
  impl_->aheadFamily = impl_->family;
  impl_->ahead = std::async(std::launch::async, [memo = impl_->memoFile, family = impl_->family,
                                                 finder = impl_->finder] { return LookUp(memo, true, family, finder); });
}

void TextRenderer::RememberFontIn(std::filesystem::path memoFile) { impl_->memoFile = std::move(memoFile); }

void TextRenderer::SetFontFinder(FontFinder finder) { impl_->finder = finder ? std::move(finder) : FindFont; }

bool TextRenderer::HasGlyphs(std::string_view text) {
  TTF_Font* font = impl_->Font(16, false);
  if (!font) return false;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp == U'\n' || cp == U' ' || cp == U'\t') continue;
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return false;
  }
  return true;
}

Vector2 TextRenderer::MeasureLine(std::string_view text, int pixelSize, bool bold) {
  // Looked up before the measuring face is set to the size: a text laid out
  // again measures nothing.
  auto key = std::make_tuple(std::string(text), pixelSize, bold);
  if (auto found = impl_->widths.find(key); found != impl_->widths.end()) return found->second;
  const int height = LineHeight(pixelSize, bold);
  TTF_Font* font = text.empty() ? nullptr : impl_->MeasuringFont(pixelSize, bold);
  if (!text.empty() && !font) return {};
  Vector2 size{0, static_cast<float>(height)};
  if (font) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::get<0>(key).c_str(), &w, &h) != 0) return size;
    size = {static_cast<float>(w), static_cast<float>(std::max(h, height))};
  }
  if (impl_->widths.size() >= Impl::kMaxWidths) impl_->widths.clear();
  impl_->widths.emplace(std::move(key), size);
  return size;
}

int TextRenderer::LineHeight(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto found = impl_->heights.find(key); found != impl_->heights.end()) return found->second;
  TTF_Font* font = impl_->MeasuringFont(pixelSize, bold);
  if (!font) return 0;
  return impl_->heights[key] = TTF_FontHeight(font);
}

std::vector<std::string> TextRenderer::WrapLines(std::string_view text, int pixelSize, float maxWidth, bool bold) {
  return LineBreaker::Wrap(text, maxWidth, [&](std::string_view line) { return MeasureLine(line, pixelSize, bold).x; })
      .lines;
}

Vector2 TextRenderer::MeasureBlock(std::string_view text, int pixelSize, float maxWidth, bool bold, float lineSpacing) {
  const auto lines = WrapLines(text, pixelSize, maxWidth, bold);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, MeasureLine(line, pixelSize, bold).x);
  const float lineHeight = static_cast<float>(LineHeight(pixelSize, bold));
  const float height = lines.empty() ? 0 : lineHeight + (lines.size() - 1) * lineHeight * lineSpacing;
  return {width, height};
}

TexturePtr TextRenderer::RenderLine(std::string_view text, const TextStyle& style) {
  return RenderBlock(text, style, 0);
}

TexturePtr TextRenderer::RenderBlock(std::string_view text, const TextStyle& style, float maxWidth) {
  TTF_Font* font = impl_->Font(style.pixelSize, style.bold);
  const auto lines = font ? WrapLines(text, style.pixelSize, maxWidth, style.bold) : std::vector<std::string>{};
  const Vector2 size = font ? MeasureBlock(text, style.pixelSize, maxWidth, style.bold, style.lineSpacing) : Vector2{};
  const int width = std::max(1, static_cast<int>(std::ceil(maxWidth > 0 ? std::max(maxWidth, size.x) : size.x)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.y)));
  auto texture = std::make_shared<Texture>(width, height, std::string(text));
  if (!font || text.empty()) return texture;

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  const std::uint32_t rgb = Texture::Pack(style.color.WithAlpha(1)) & 0x00ffffffu;
  const float alpha = std::clamp(style.color.a, 0.0f, 1.0f);
  const float lineStep = TTF_FontHeight(font) * style.lineSpacing;
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[n].c_str(), white);
    if (!glyphs) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) continue;
    const int offsetX = style.align == TextAlign::Left     ? 0
                        : style.align == TextAlign::Center ? (width - rgba->w) / 2
                                                           : width - rgba->w;
    const int offsetY = static_cast<int>(std::lround(n * lineStep));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = offsetY + y;
      if (ty < 0 || ty >= height) continue;
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch);
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = offsetX + x;
        if (tx < 0 || tx >= width) continue;
        const auto a = static_cast<std::uint32_t>(std::lround((row[x] >> 24) * alpha));
        if (a) pixels[static_cast<std::size_t>(ty) * width + tx] = rgb | (a << 24);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  texture->ReplacePixels(std::move(pixels));
  return texture;
}

}  // namespace engine
