#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/render/Texture.hpp"

namespace {

using engine::Color;
using engine::RenderVertex;

// A software target that keeps its pixels, as a window's surface does.
class Target {
 public:
  Target()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        backend_(std::make_unique<engine::SdlRenderBackend>(renderer_, surface_)) {}
  ~Target() {
    backend_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  engine::SdlRenderBackend& backend() { return *backend_; }
  // Draws `texture` at (4, 4), `scale` times its own size, in `tint`, mirrored or not, and presents.
  void Copy(const engine::Texture& texture, const Color& tint = Color::White(), bool mirrored = false,
            float scale = 1) {
    const float x0 = 4, y0 = 4, x1 = x0 + texture.width() * scale, y1 = y0 + texture.height() * scale;
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
    backend_->DrawTriangles(&texture,
                            {{{x0, y0}, tint, {u0, 0}}, {{x1, y0}, tint, {u1, 0}}, {{x1, y1}, tint, {u1, 1}},
                             {{x0, y1}, tint, {u0, 1}}},
                            {0, 1, 2, 0, 2, 3}, engine::BlendMode::Alpha);
    backend_->Present();
  }
  std::vector<std::uint32_t> Pixels() const {
    const auto* p = static_cast<const std::uint32_t*>(surface_->pixels);
    return {p, p + surface_->w * surface_->h};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<engine::SdlRenderBackend> backend_;
};

// 8 x 8 art, see-through on its left half when `clearLeft`.
std::shared_ptr<engine::Texture> Art(bool clearLeft) {
  auto texture = std::make_shared<engine::Texture>(8, 8, "art");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.5f, clearLeft && x < 4 ? 0 : 1));
  return texture;
}

// Drawn at its own size a texture is uploaded; scaled, it is composited from
// a premultiplied copy. Either copy goes with the texture.
TEST(UploadedArtTest, ATextureThatIsGoneLeavesTheBackendAtTheNextPresent) {
  struct Case {
    const char* how;
    float scale;
    std::size_t (engine::SdlRenderBackend::*held)() const;
  };
  for (const Case& c : {Case{"at its own size", 1, &engine::SdlRenderBackend::uploadedTextures},
                        Case{"scaled", 2.5f, &engine::SdlRenderBackend::compositedTextures}}) {
    Target target;
    auto kept = Art(true);
    auto dropped = Art(false);
    target.Copy(*kept, Color::White(), false, c.scale);
    target.Copy(*dropped, Color::White(), false, c.scale);
    // Both are drawn alike, so each holds the same number of copies.
    const std::size_t both = (target.backend().*c.held)();
    ASSERT_GT(both, 0u) << c.how;
    dropped.reset();
    target.backend().Present();
    EXPECT_EQ((target.backend().*c.held)(), both / 2) << c.how << ": its copies went with it, not after idle frames";
    target.backend().Present();
    EXPECT_EQ((target.backend().*c.held)(), both / 2) << c.how << ": art still alive keeps its copies";
  }
}

// See-through art is blitted from its run-length copy until a draw that copy
// cannot serve (a tint, a mirror) asks for an SDL texture: whichever comes
// first, every draw shows what a fresh backend shows for it.
TEST(UploadedArtTest, EachDrawOfUploadedArtShowsWhatAFreshBackendShows) {
  struct Draw {
    const char* what;
    Color tint;
    bool mirrored;
  };
  const std::vector<Draw> draws = {{"plain", Color::White(), false},
                                   {"tinted", Color(1, 0.5f, 0.25f, 0.75f), false},
                                   {"mirrored", Color::White(), true},
                                   {"plain again", Color::White(), false}};
  for (bool clearLeft : {true, false}) {
    auto art = Art(clearLeft);
    Target reused;
    for (const Draw& draw : draws) {
      reused.Copy(*art, draw.tint, draw.mirrored);
      Target fresh;
      fresh.Copy(*art, draw.tint, draw.mirrored);
      EXPECT_EQ(reused.Pixels(), fresh.Pixels()) << draw.what << (clearLeft ? ", see-through art" : ", opaque art");
      // The next draw starts on a clean target, as the fresh one does.
      reused.backend().Clear(Color::Clear());
    }
    art->SetPixel(6, 6, Color(0, 1, 0, 1));  // a new version is uploaded again
    reused.Copy(*art);
    Target fresh;
    fresh.Copy(*art);
    EXPECT_EQ(reused.Pixels(), fresh.Pixels()) << "changed pixels" << (clearLeft ? ", see-through art" : ", opaque art");
  }
}

}  // namespace
