/*
 * Turns the UI into the renderer's screen items. The renderer's collectScreen signal starts
 * Collect, which settles the layout and has UiSystem paint into a QueuePainter; that flips y,
 * applies the innermost clip and submits one item per call, fetching textures back through the
 * CanvasRenderer. The constructor also lends the renderer's font metrics and sprite alpha to Text
 * and Image, which hold them statically, so the destructor has to take them back.
 */
#include "engine/ui/CanvasRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiPainter.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// UI screen space has y up from the bottom; the renderer's has y down from the top.
class QueuePainter : public UiPainter {
 public:
  // The height is read once, so a painter serves a single collection and a resize shows in the
  // next one.
  QueuePainter(Renderer& renderer, CanvasRenderer& owner)
      : renderer_(renderer), owner_(owner), height_(static_cast<float>(renderer.screenSize().height)) {}

  void Triangles(const std::vector<UiVertex>& vertices, const std::string& sprite) override {
    RenderItem item;
    item.space = RenderSpace::Screen;
    if (!sprite.empty()) {
      // The bounding box of the vertices is the size in pixels at which the sprite is asked for,
      // rounded up. A sprite therefore needs at least one vertex.
      Vector2 lo = vertices.front().position, hi = lo;
      for (const UiVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
      item.texture = owner_.SpriteTexture(sprite, static_cast<int>(std::ceil(hi.x - lo.x)),
                                          static_cast<int>(std::ceil(hi.y - lo.y)));
    }
    item.vertices.reserve(vertices.size());
    for (const UiVertex& v : vertices) item.vertices.push_back({Flip(v.position), v.color, v.uv});
    item.clip = Clip();
    renderer_.Submit(std::move(item));
  }

  void Text(const UiTextRequest& request) override {
    const int pixels = std::max(1, static_cast<int>(std::lround(request.fontSize)));
    // The alignment counts row by row from the upper left: a % 3 is the column and a / 3 the row,
    // so 5 is middle right.
    const int a = static_cast<int>(request.alignment);
    TexturePtr texture = owner_.TextTexture(request.text, pixels, a % 3);
    if (!texture) return;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const Rect& r = request.rect;
    // The column shares out the spare width: text 80 wide in a rect of 200 starts 0, 60 or 120 in.
    // Text wider than the rect makes this negative and spills over, evenly on both sides when
    // centred.
    const float x = r.x + (r.width - w) * (a % 3) * 0.5f;
    // Rows of the anchor: 0 upper, 1 middle, 2 lower; UI y grows upwards.
    const float top = r.y + r.height - (r.height - h) * (a / 3) * 0.5f;
    // On a screen 1000 high, text 20 high with its top at 900 runs from 100 to 120 after the flip.
    const Vector2 p0 = Flip({x, top}), p1 = Flip({x + w, top - h});
    RenderItem item;
    item.space = RenderSpace::Screen;
    item.texture = texture;
    item.color = request.color;
    const Color white = Color::White();
    // Two triangles with white vertices, leaving the colour to the item, so one cached texture
    // serves every tint.
    item.vertices = {{p0, white, {0, 0}}, {{p1.x, p0.y}, white, {1, 0}}, {p1, white, {1, 1}},
                     {p0, white, {0, 0}}, {p1, white, {1, 1}}, {{p0.x, p1.y}, white, {0, 1}}};
    item.clip = Clip();
    renderer_.Submit(std::move(item));
  }

  void PushClip(const Rect& screenRect) override {
    // The flipped rect starts at its old top edge: y 200 and height 300 on a screen 1000 high give
    // 1000 - 200 - 300 = 500.
    Rect flipped{screenRect.x, height_ - screenRect.y - screenRect.height, screenRect.width, screenRect.height};
    if (!clips_.empty()) {
      const Rect& outer = clips_.back();
      const float x0 = std::max(outer.x, flipped.x), y0 = std::max(outer.y, flipped.y);
      const float x1 = std::min(outer.xMax(), flipped.xMax()), y1 = std::min(outer.yMax(), flipped.yMax());
      // A nested clip can only narrow the outer one. Rects that do not meet leave a clip of size
      // zero, which is still pushed so that each PopClip matches its PushClip.
      flipped = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(flipped);
  }
  void PopClip() override {
    if (!clips_.empty()) clips_.pop_back();
  }

 private:
  Vector2 Flip(Vector2 p) const { return {p.x, height_ - p.y}; }
  std::optional<Rect> Clip() const {
    // No value means unclipped, unlike a clip of size zero.
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
  }

  Renderer& renderer_;
  CanvasRenderer& owner_;
  float height_;
  std::vector<Rect> clips_;
};

class FontMetrics : public TextMetrics {
 public:
  explicit FontMetrics(TextRenderer& text) : text_(text) {}
  float LineWidth(std::string_view line, int pixelSize) override { return text_.MeasureLine(line, pixelSize).x; }
  float LineHeight(int pixelSize) override { return static_cast<float>(text_.LineHeight(pixelSize)); }

 private:
  TextRenderer& text_;
};

}  // namespace

CanvasRenderer::CanvasRenderer(Engine& engine) : engine_(engine), renderer_(engine.Subsystem<Renderer>()) {
  connection_ = renderer_.collectScreen.Connect([this](Renderer& r) { Collect(r); });
  Renderer* renderer = &renderer_;
  Text::SetMetrics(std::make_shared<FontMetrics>(renderer->text()));
  // Alpha tests read the art at its own size; uv has y up, texture rows go down.
  Image::SetSpriteAlphaSource([renderer](const std::string& sprite, Vector2 uv) {
    TexturePtr texture = renderer->textures().Get(sprite);
    // Art that cannot be read counts as opaque.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 1.0f;
    // The clamp keeps uv.x = 1 on the last column; without it the index would equal the width.
    const int x = std::clamp(static_cast<int>(uv.x * texture->width()), 0, texture->width() - 1);
    const int y = std::clamp(static_cast<int>((1 - uv.y) * texture->height()), 0, texture->height() - 1);
    return texture->GetPixel(x, y).a;
  });
}

CanvasRenderer::~CanvasRenderer() {
  renderer_.collectScreen.Disconnect(connection_);
  Text::SetMetrics(nullptr);
  Image::SetSpriteAlphaSource(nullptr);
}

TexturePtr CanvasRenderer::TextTexture(const std::string& text, int pixelSize, int column) {
  // Text, size and column are all baked into the texture, so a change in one makes a new entry. A
  // null result stays in the map but is tried again at the next call.
  Cached& cached = texts_[{text, pixelSize, column}];
  if (!cached.texture) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.align = column == 0 ? TextAlign::Left : column == 2 ? TextAlign::Right : TextAlign::Center;
    cached.texture = renderer_.text().RenderBlock(text, style, 0);
  }
  cached.lastFrame = frame_;
  return cached.texture;
}

TexturePtr CanvasRenderer::SpriteTexture(const std::string& sprite, int width, int height) {
  return renderer_.sizedArt().Get(sprite, width, height);
}

void CanvasRenderer::Collect(Renderer& renderer) {
  ++frame_;
  UiSystem& ui = engine_.Subsystem<UiSystem>();
  // Layout comes before painting, so that the rects painted are this frame's.
  ui.RefreshLayout();
  QueuePainter painter(renderer, *this);
  ui.Paint(painter);
  // Drops what was not drawn in this collection or the one before: at frame 10, entries last used
  // in 9 stay and those from 8 go.
  std::erase_if(texts_, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame_; });
}

}  // namespace engine
