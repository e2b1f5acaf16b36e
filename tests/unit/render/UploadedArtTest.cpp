#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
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

// In software every textured quad is composited from the texture's pixels
// (straight art from a premultiplied copy): no SDL texture is made, and the
// copies there are go with the texture.
TEST(UploadedArtTest, ATextureThatIsGoneLeavesTheBackendAtTheNextPresent) {
  for (const float scale : {1.0f, 2.5f}) {
    Target target;
    auto kept = Art(true);
    auto dropped = Art(false);
    target.Copy(*kept, Color::White(), false, scale);
    target.Copy(*dropped, Color(1, 0.5f, 0.5f, 1), true, scale);
    EXPECT_EQ(target.backend().uploadedTextures(), 0u) << "scale " << scale << ": no SDL copy in software";
    // Both are drawn alike, so each holds the same number of copies.
    const std::size_t both = target.backend().compositedTextures();
    ASSERT_GT(both, 0u) << "scale " << scale;
    dropped.reset();
    target.backend().Present();
    EXPECT_EQ(target.backend().compositedTextures(), both / 2)
        << "scale " << scale << ": its copies went with it, not after idle frames";
    target.backend().Present();
    EXPECT_EQ(target.backend().compositedTextures(), both / 2) << "scale " << scale << ": art still alive keeps its copies";
  }
}

// Whatever was drawn before (a tint, a mirror, a new version of the pixels),
// every draw shows what a fresh backend shows for it.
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
    art->SetPixel(6, 6, Color(0, 1, 0, 1));  // a new version is drawn from anew
    reused.Copy(*art);
    Target fresh;
    fresh.Copy(*art);
    EXPECT_EQ(reused.Pixels(), fresh.Pixels()) << "changed pixels" << (clearLeft ? ", see-through art" : ", opaque art");
  }
}

// Where the software path cannot composite (here a target in a byte order
// pixman is not given), art goes through an SDL texture, which wants straight
// colour: premultiplied art shows as the same picture held straight.
TEST(UploadedArtTest, PremultipliedArtUploadedToSdlShowsAsTheSamePictureHeldStraight) {
  const auto straight = Art(false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) straight->SetPixel(x, y, Color(x / 8.0f, y / 8.0f, 0.5f, (x + y + 1) / 16.0f));
  const auto premultiplied = std::make_shared<engine::Texture>(
      8, 8, straight->CopyPixels(engine::PixelFormat::PremultipliedArgb), engine::PixelFormat::PremultipliedArgb);
  std::vector<std::vector<std::uint8_t>> shown;
  for (const auto& art : {straight, premultiplied}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 80, 120, 255));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
      engine::SdlRenderBackend backend(renderer, surface);
      backend.DrawTriangles(art.get(),
                            {{{4, 4}, Color::White(), {0, 0}}, {{12, 4}, Color::White(), {1, 0}},
                             {{12, 12}, Color::White(), {1, 1}}, {{4, 12}, Color::White(), {0, 1}}},
                            {0, 1, 2, 0, 2, 3}, engine::BlendMode::Alpha);
      backend.Present();
      EXPECT_EQ(backend.uploadedTextures(), 1u) << "drawn through SDL";
    }
    SDL_DestroyRenderer(renderer);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    shown.emplace_back(bytes, bytes + surface->pitch * surface->h);
    SDL_FreeSurface(surface);
  }
  int worst = 0;
  for (std::size_t i = 0; i < shown[0].size(); ++i) worst = std::max(worst, std::abs(shown[0][i] - shown[1][i]));
  EXPECT_LE(worst, 1);
}

}  // namespace
