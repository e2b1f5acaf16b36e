#include "engine/render/TextureCache.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/render/PngReader.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/RsvgLibrary.hpp"
#include "engine/render/SvgBands.hpp"
#include "engine/storage/Resources.hpp"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TextureCache::TextureCache(const Resources* resources) : resources_([resources] { return resources; }) {}
TextureCache::TextureCache(ResourcesSource resources) : resources_(std::move(resources)) {}
TextureCache::~TextureCache() = default;

TexturePtr TextureCache::RasteriseSvgData(std::string_view svgText, int width, int height, std::string name, bool* ok) {
  if (ok) *ok = false;
  // Without librsvg (logged once, where it was looked for) every SVG is a
  // placeholder of the size asked for, bounded as drawn art would be.
  const RsvgLibrary* rsvg = RsvgLibrary::Shared();
  if (!rsvg)
    return Texture::MakePlaceholder(std::clamp(width > 0 ? width : 64, 1, kMostPixelsASide),
                                    std::clamp(height > 0 ? height : (width > 0 ? width : 64), 1, kMostPixelsASide));
  GError* error = nullptr;
  RsvgHandle* handle = rsvg->NewFromData(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &error);
  if (!handle) {
    Log::Warning("[TextureCache] cannot read SVG '" + name + "': " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    return Texture::MakePlaceholder(width > 0 ? width : 64, height > 0 ? height : (width > 0 ? width : 64));
  }
  double ownWidth = 0, ownHeight = 0;
  if (!rsvg->GetIntrinsicSizeInPixels(handle, &ownWidth, &ownHeight) || ownWidth <= 0 || ownHeight <= 0) {
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg->GetIntrinsicDimensions(handle, &hasWidth, &lw, &hasHeight, &lh, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
      ownWidth = viewBox.width;
      ownHeight = viewBox.height;
    } else {
      ownWidth = ownHeight = 64;
    }
  }
  if (width <= 0 && height <= 0) {
    width = static_cast<int>(std::ceil(ownWidth));
    height = static_cast<int>(std::ceil(ownHeight));
  } else if (width <= 0) {
    width = std::max(1, static_cast<int>(std::lround(height * ownWidth / ownHeight)));
  } else if (height <= 0) {
    height = std::max(1, static_cast<int>(std::lround(width * ownHeight / ownWidth)));
  }
  // A sanity bound: a texture this large is a stray number, not a screen's need.
  width = std::clamp(width, 1, kMostPixelsASide);
  height = std::clamp(height, 1, kMostPixelsASide);

  // Cairo draws straight into the texture's own buffer, in the premultiplied
  // ARGB the software compositor reads: no second full-size copy while
  // rasterising and no conversion pass after it.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  // Rows of whole 32-bit texels meet cairo's stride alignment at any width.
  cairo_surface_t* surface =
      rsvg->ImageSurfaceCreateForData(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, width,
                                      height, width * static_cast<int>(sizeof(std::uint32_t)));
  cairo_t* cr = rsvg->Create(surface);
  // The art fills the size asked for, as the quad it is drawn on will: laid
  // out at its own size and scaled on each axis, not letterboxed inside the
  // texture, which would leave clear strips at the edges when the aspects
  // differ by a rounded pixel.
  rsvg->Scale(cr, width / ownWidth, height / ownHeight);
  RsvgRectangle target{0, 0, ownWidth, ownHeight};
  // Large art is drawn in bands on several cores: a screen-sized raster on
  // one would hold up the frame that first shows it.
  const gboolean drawn = SvgBands::RenderDocument(handle, svgText, cr, &target, &error);
  rsvg->Destroy(cr);
  rsvg->SurfaceFlush(surface);
  const bool sound = rsvg->SurfaceStatus(surface) == CAIRO_STATUS_SUCCESS;
  rsvg->SurfaceDestroy(surface);
  TexturePtr texture;
  if (!drawn || !sound) {
    Log::Warning("[TextureCache] cannot draw SVG '" + name + "': " +
                 (error ? error->message : (drawn ? "cairo could not raster it" : "unknown error")));
    if (error) g_error_free(error);
    texture = Texture::MakePlaceholder(width, height);
  } else {
    texture = std::make_shared<Texture>(width, height, std::move(pixels), PixelFormat::PremultipliedArgb,
                                        std::move(name));
    if (ok) *ok = true;
  }
  rsvg->ObjectUnref(handle);
  return texture;
}

// Art by resource path, or by a file path when it is absolute (tests, tools).
std::optional<std::string> TextureCache::LoadArt(std::string_view assetPath) const {
  const std::filesystem::path asPath(assetPath);
  const Resources* resources = resources_ ? resources_() : nullptr;
  if (resources && !asPath.is_absolute()) {
    if (auto file = resources->Find(assetPath)) return ReadFile(*file);
    return std::nullopt;
  }
  return ReadFile(asPath);
}

TexturePtr TextureCache::LoadSvg(std::string_view assetPath, int width, int height) const {
  std::optional<std::string> bytes = LoadArt(assetPath);
  if (!bytes) {
    Log::Warning("[TextureCache] art '" + std::string(assetPath) + "' not found; drawing a placeholder");
    return Texture::MakePlaceholder(width > 0 ? width : 64, height > 0 ? height : (width > 0 ? width : 64));
  }
  if (width <= 0 || height <= 0) return RasteriseSvgData(*bytes, width, height, std::string(assetPath));
  // With its size known, art is rasterised when first drawn (or read), not
  // here: objects built and never shown cost none, and a frame's new art is
  // made together on several cores.
  width = std::min(width, kMostPixelsASide);
  height = std::min(height, kMostPixelsASide);
  return std::make_shared<Texture>(
      width, height, PixelFormat::PremultipliedArgb, std::string(assetPath),
      [svg = std::move(*bytes), width, height, name = std::string(assetPath), kept = rasterCache_]() -> TexturePtr {
        if (kept)
          if (std::optional<std::vector<std::uint32_t>> pixels = kept->Find(svg, width, height, name))
            return std::make_shared<Texture>(width, height, std::move(*pixels), PixelFormat::PremultipliedArgb, name);
        bool drawn = false;
        TexturePtr texture = RasteriseSvgData(svg, width, height, name, &drawn);
        // A placeholder is not kept: the art is tried again next time.
        if (kept && drawn) kept->Keep(svg, width, height, texture->pixels());
        return texture;
      });
}

void TextureCache::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  budgetSet_ = true;
  Evict();
}

void TextureCache::FitBudgetToScreen(PixelSize screen) {
  if (budgetSet_) return;
  const double pixels = static_cast<double>(std::max(screen.width, 0)) * std::max(screen.height, 0);
  const double scaled = static_cast<double>(kDefaultBudgetBytes) * pixels / static_cast<double>(kBudgetScreenPixels);
  budget_ = std::max(kDefaultBudgetBytes, static_cast<std::size_t>(scaled));
  Evict();
}

void TextureCache::Clear() {
  entries_.clear();
  bytes_ = 0;
}

void TextureCache::EndFrame() {
  ++frame_;
  Evict();
}

TexturePtr TextureCache::Find(const Key& key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  found->second.lastAsked = frame_;
  found->second.askOrder = ++asks_;
  return found->second.texture;
}

void TextureCache::Keep(Key key, const TexturePtr& texture) {
  const std::size_t bytes = texture->bytes();
  entries_[std::move(key)] = Entry{texture, bytes, frame_, ++asks_};
  bytes_ += bytes;
  Evict();
}

// Only the cache's own reference (use_count 1) may go: a texture someone
// holds would stay in memory anyway, and dropping it from here would make the
// next ask rasterise a second copy of the same pixels.
void TextureCache::Evict() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.texture.use_count() == 1 && frame_ - it->second.lastAsked > kIdleFrames) {
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  if (bytes_ <= budget_) return;
  std::vector<std::map<Key, Entry>::iterator> unheld;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.texture.use_count() == 1) unheld.push_back(it);
  std::sort(unheld.begin(), unheld.end(),
            [](const auto& a, const auto& b) { return a->second.askOrder < b->second.askOrder; });
  for (const auto& it : unheld) {
    if (bytes_ <= budget_) break;
    bytes_ -= it->second.bytes;
    entries_.erase(it);
  }
}

TexturePtr TextureCache::GetSvg(std::string_view assetPath, int width, int height) {
  Key key{std::string(assetPath), width, height};
  if (TexturePtr found = Find(key)) return found;
  TexturePtr texture = LoadSvg(assetPath, width, height);
  Keep(std::move(key), texture);
  return texture;
}

TexturePtr TextureCache::GetPng(std::string_view assetPath) {
  Key key{std::string(assetPath), 0, 0};
  if (TexturePtr found = Find(key)) return found;
  const std::optional<std::string> bytes = LoadArt(assetPath);
  std::string why;
  std::optional<PngReader::Image> image = bytes ? PngReader::Decode(*bytes, &why) : std::nullopt;
  TexturePtr texture;
  if (image) {
    texture = std::make_shared<Texture>(image->width, image->height, std::move(image->pixels), std::string(assetPath));
  } else {
    Log::Warning("[TextureCache] image '" + std::string(assetPath) + "' " +
                 (bytes ? "cannot be decoded (" + why + ")" : std::string("not found")) + "; drawing a placeholder");
    texture = Texture::MakePlaceholder();
  }
  Keep(std::move(key), texture);
  return texture;
}

TexturePtr TextureCache::Get(std::string_view assetPath, int width, int height) {
  if (EndsWith(assetPath, ".svg")) return GetSvg(assetPath, width, height);
  return GetPng(assetPath);
}

}  // namespace engine
