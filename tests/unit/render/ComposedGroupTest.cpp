#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "KeptSurface.hpp"
#include "RecordingRenderBackend.hpp"
#include "engine/backends/sdl/SdlRenderBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ComposedGroup.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Color;
using engine::Vector3;

// 180 x 320 pixels over a visible height of 12.8 units: 25 pixels a unit.
constexpr int kWidth = 180, kHeight = 320;
constexpr float kPixel = 1 / 25.0f;

// Art with see-through texels and soft edges, so that the order and the
// rounding of each blend show in the pixels.
std::shared_ptr<engine::Texture> Art(int side, float r, float g, float b) {
  auto texture = std::make_shared<engine::Texture>(side, side, "art");
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      texture->SetPixel(x, y, Color(r, g, b * y / side, (x + y) % 5 == 0 ? 0.0f : 0.35f + 0.6f * x / side));
  return texture;
}

// A software target that says it does not keep its frame, as a GPU's does
// not: the renderer hands it the members one by one, which is the picture
// a group must look like.
class OneByOneBackend : public engine::SdlRenderBackend {
 public:
  using SdlRenderBackend::SdlRenderBackend;
  bool keepsFrame() const override { return false; }
};
using OneByOneSurface = test::BasicKeptSurface<OneByOneBackend>;

// How far two surfaces' colours are apart. "Over" is associative, so a
// stack composed first and then blended gives the same colours as its layers
// blended one after another, but 8-bit blends round at every step and so in
// other places: a level apart here and there, two at a rare pixel where a
// turned edge meets see-through texels.
struct Apart {
  int worst = 0;
  int pastOneLevel = 0;  // pixels
};
template <typename A, typename B>
Apart LevelsApart(const A& a, const B& b) {
  Apart apart;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int worst = 0;
      for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) -
                                         static_cast<int>((b.At(x, y) >> shift) & 0xFF)));
      apart.worst = std::max(apart.worst, worst);
      apart.pastOneLevel += worst > 1;
    }
  return apart;
}
template <typename A, typename B>
void ExpectLooksAlike(const A& a, const B& b, const std::string& what) {
  const Apart apart = LevelsApart(a, b);
  EXPECT_LE(apart.worst, 2) << what;
  EXPECT_LE(apart.pastOneLevel, kWidth * kHeight / 1000) << what;
}

// An opaque backdrop, then a group of three pictures: one at its own size
// (a plain copy when drawn alone), one scaled and faded, one turned.
class ComposedGroupTest : public ::testing::Test {
 protected:
  ComposedGroupTest() {
    engine::GameObject* eye = engine.scene().CreateObject("Main Camera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.2f, 0.3f, 0.4f, 1));
    backdrop = std::make_shared<engine::Texture>(4, 4, "backdrop");
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) backdrop->SetPixel(x, y, Color(0.1f * x, 0.2f * y, 0.6f, 1));
    Sprite(nullptr, "Backdrop", backdrop, {0, 0, 0}, 0, 0.3f);
    stack = engine.scene().CreateObject("Stack");
    stack->transform()->SetLocalPosition({0.2f, 0.4f, 0});
    group = stack->AddComponent<engine::ComposedGroup>();
    back = Sprite(stack, "Back", Art(40, 0.9f, 0.5f, 0.2f), {0, 0, 0}, 1, 25);
    middle = Sprite(stack, "Middle", Art(8, 0.2f, 0.9f, 0.4f), {0.3f, -0.2f, 0}, 2, 6);
    middle->SetColor(Color(1, 1, 1, 0.6f));
    front = Sprite(stack, "Front", Art(16, 0.7f, 0.2f, 0.9f), {-0.4f, 0.5f, 0}, 3, 12);
    front->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 17}));
  }

  engine::SpriteRenderer* Sprite(engine::GameObject* parent, const char* name, std::shared_ptr<engine::Texture> art,
                                 Vector3 at, int order, float pixelsPerUnit) {
    engine::GameObject* object = engine.scene().CreateObject(name, parent);
    object->transform()->SetLocalPosition(at);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(name, std::move(art), pixelsPerUnit));
    sprite->SetOrderInLayer(order);
    return sprite;
  }

  // The frame drawn whole on a software target, the group composing.
  std::unique_ptr<test::KeptSurface> Whole() {
    auto surface = std::make_unique<test::KeptSurface>(kWidth, kHeight);
    renderer().DrawFrame(surface->backend(), false);
    return surface;
  }
  // The frame drawn whole with every member drawn by itself.
  std::unique_ptr<OneByOneSurface> OneByOne() {
    auto surface = std::make_unique<OneByOneSurface>(kWidth, kHeight);
    renderer().DrawFrame(surface->backend(), false);
    return surface;
  }

  engine::Renderer& renderer() { return engine.Subsystem<engine::Renderer>(); }

  engine::Engine engine;
  std::shared_ptr<engine::Texture> backdrop;
  engine::GameObject* stack = nullptr;
  engine::ComposedGroup* group = nullptr;
  engine::SpriteRenderer* back = nullptr;
  engine::SpriteRenderer* middle = nullptr;
  engine::SpriteRenderer* front = nullptr;
};

TEST_F(ComposedGroupTest, LooksLikeItsMembersDrawnOneByOneInOneDraw) {
  struct Place {
    const char* what;
    Vector3 at;
  };
  // Half off the left edge, the back's corner at x = -10.5 pixels: snapped
  // as the screen snaps it, not as the buffer's positive coordinates would.
  const std::vector<Place> places{{"in the middle", {0.2f, 0.4f, 0}}, {"at half a pixel off screen", {-3.22f, 0.4f, 0}}};
  for (const Place& place : places) {
    stack->transform()->SetLocalPosition(place.at);
    // Composed afresh at each place: switched off, a group lets its picture go.
    group->SetEnabled(false);
    group->SetEnabled(true);
    const auto oneByOne = OneByOne();
    const std::size_t memberDraws = renderer().lastDraws();
    const std::uint64_t compositions = group->compositions();
    const auto composed = Whole();
    EXPECT_EQ(renderer().lastDraws(), memberDraws - 2) << "three members drawn as one, " << place.what;
    EXPECT_EQ(group->compositions(), compositions + 1) << place.what;
    ExpectLooksAlike(*composed, *oneByOne, place.what);
    EXPECT_EQ(composed->DifferingFrom(*Whole()), 0) << "drawn again from the picture kept, " << place.what;
    EXPECT_EQ(group->compositions(), compositions + 1) << place.what;
  }
}

TEST_F(ComposedGroupTest, MovingTurningOrScalingTheGroupAloneKeepsThePicture) {
  test::KeptSurface kept(kWidth, kHeight);
  ASSERT_TRUE(renderer().DrawIfChanged(kept.backend()));
  ASSERT_EQ(group->compositions(), 1u);
  const auto moveTo = [&](float x, float y, float degrees, float scale) {
    stack->transform()->SetLocalPosition({x, y, 0});
    stack->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, degrees}));
    stack->transform()->SetLocalScale({scale, scale, 1});
    return renderer().DrawIfChanged(kept.backend());
  };
  for (int step = 1; step <= 4; ++step) {
    ASSERT_TRUE(moveTo(0.2f + step * 7 * kPixel, 0.4f - step * 3 * kPixel, 0, 1)) << step;
    EXPECT_EQ(kept.DifferingFrom(*Whole()), 0) << "the redrawn damage holds the old and new place, step " << step;
  }
  // Fractions of a pixel, a turn and a swell only move the one quad.
  ASSERT_TRUE(moveTo(0.2137f, 0.4071f, 0, 1));
  ASSERT_TRUE(moveTo(0.2137f, 0.4071f, 3, 1.03f));
  EXPECT_EQ(kept.DifferingFrom(*Whole()), 0);
  EXPECT_EQ(group->compositions(), 1u);
  // Back upright at whole pixels: each member where it would be drawn alone.
  ASSERT_TRUE(moveTo(0.2f - 5 * kPixel, 0.4f + 2 * kPixel, 0, 1));
  EXPECT_EQ(group->compositions(), 1u);
  ExpectLooksAlike(kept, *OneByOne(), "moved back upright");
}

TEST_F(ComposedGroupTest, AMemberChangedOtherThanByTheGroupComposesAgain) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases{
      {"its art's pixels", [&] { back->sprite()->texture->SetPixel(20, 20, Color(0, 0, 1, 1)); }},
      {"its own place", [&] { middle->transform()->SetLocalPosition({0.5f, -0.2f, 0}); }},
      {"its own turn", [&] { front->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 0, 30})); }},
      {"its colour's alpha", [&] { middle->SetColor(Color(1, 1, 1, 0.3f)); }},
      {"other art", [&] { front->SetSprite(engine::Sprite::Create("Other", Art(16, 0.1f, 0.1f, 0.1f), 12)); }},
      {"a member gone", [&] { middle->gameObject()->SetActive(false); }},
      {"a member back", [&] { middle->gameObject()->SetActive(true); }},
      {"a member faded out", [&] { front->SetColor(Color(1, 1, 1, 0)); }},
  };
  test::KeptSurface kept(kWidth, kHeight);
  ASSERT_TRUE(renderer().DrawIfChanged(kept.backend()));
  std::uint64_t compositions = group->compositions();
  for (const Case& c : cases) {
    c.change();
    ASSERT_TRUE(renderer().DrawIfChanged(kept.backend())) << c.what;
    EXPECT_EQ(group->compositions(), compositions + 1) << c.what;
    compositions = group->compositions();
    EXPECT_FALSE(renderer().DrawIfChanged(kept.backend())) << "nothing changed since: " << c.what;
    EXPECT_EQ(group->compositions(), compositions) << c.what;
    EXPECT_EQ(kept.DifferingFrom(*Whole()), 0) << c.what;
    ExpectLooksAlike(kept, *OneByOne(), c.what);
  }
}

TEST_F(ComposedGroupTest, MembersThePictureCannotHoldAreDrawnOneByOne) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
  };
  engine::SpriteRenderer* between = Sprite(nullptr, "Between", Art(8, 1, 1, 1), {0, 0, 0}, 2, 4);
  between->gameObject()->SetActive(false);
  const std::vector<Case> cases{
      {"tinted", [&] { back->SetColor(Color(1, 0.5f, 0.5f, 1)); }, [&] { back->SetColor(Color::White()); }},
      {"added light", [&] { middle->SetBlend(engine::BlendMode::Additive); },
       [&] { middle->SetBlend(engine::BlendMode::Alpha); }},
      {"something else sorted between members", [&] { between->gameObject()->SetActive(true); },
       [&] { between->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    c.change();
    engine::Log::Clear();
    const std::uint64_t before = group->compositions();
    const auto oneByOne = OneByOne();
    const std::size_t memberDraws = renderer().lastDraws();
    const auto grouped = Whole();
    EXPECT_EQ(renderer().lastDraws(), memberDraws) << c.what;
    EXPECT_EQ(group->compositions(), before) << c.what;
    EXPECT_EQ(LevelsApart(*grouped, *oneByOne).worst, 0) << c.what;
    c.undo();
    // Composable again: the picture is made afresh.
    Whole();
    EXPECT_EQ(group->compositions(), before + 1) << c.what;
  }
}

TEST_F(ComposedGroupTest, SaysOnceWhyItDrawsOneByOne) {
  back->SetColor(Color(1, 0.5f, 0.5f, 1));
  engine::Log::Clear();
  for (int frame = 0; frame < 3; ++frame) Whole();
  int said = 0;
  for (const engine::LogEntry& entry : engine::Log::Entries())
    said += entry.text.find("[ComposedLayers] Stack: drawn one by one") != std::string::npos;
  EXPECT_EQ(said, 1);
}

// A target with a GPU blends the members for free: they reach it as they are.
TEST_F(ComposedGroupTest, ATargetThatDoesNotKeepItsFrameGetsTheMembers) {
  test::RecordingRenderBackend gpu({kWidth, kHeight});
  renderer().DrawFrame(gpu, false);
  EXPECT_EQ(gpu.draws.size(), 4u);
  EXPECT_EQ(group->compositions(), 0u);
}

// An opaque composed picture still covers what lies under it, so a redraw
// over it starts there instead of filling with the clear colour.
TEST_F(ComposedGroupTest, AnOpaquePictureStillCoversWhatIsUnderIt) {
  class KeepingRecorder : public test::RecordingRenderBackend {
   public:
    using RecordingRenderBackend::RecordingRenderBackend;
    bool keepsFrame() const override { return true; }
  };
  auto opaque = std::make_shared<engine::Texture>(4, 4, "opaque");
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) opaque->SetPixel(x, y, Color(0.5f, 0.1f * x, 0.1f * y, 1));
  back->SetSprite(engine::Sprite::Create("Opaque", opaque, 0.2f));  // far larger than the screen
  middle->SetColor(Color::White());
  front->gameObject()->SetActive(false);
  engine::SpriteRenderer* moving = Sprite(nullptr, "Moving", Art(8, 1, 1, 1), {0, 0, 0}, 9, 8);
  KeepingRecorder target({kWidth, kHeight});
  ASSERT_TRUE(renderer().DrawIfChanged(target));
  const std::size_t firstFrame = target.draws.size();
  moving->transform()->SetLocalPosition({1, 1, 0});
  ASSERT_TRUE(renderer().DrawIfChanged(target));
  ASSERT_EQ(target.clears.size(), 1u) << "only the first frame is drawn whole";
  ASSERT_GT(target.draws.size(), firstFrame);
  for (std::size_t i = firstFrame; i < target.draws.size(); ++i) {
    EXPECT_NE(target.draws[i].texture, nullptr) << "no clear colour filled under the cover";
    EXPECT_NE(target.draws[i].texture, backdrop.get()) << "nothing under the cover drawn";
  }
}

}  // namespace
