/*
 * Checks that themed objects show the art and colours of the theme stored through ThemeUtils, and
 * coins the material of the stored coin theme. Each test builds its objects inactive, sets the
 * component fields by hand, then activates them, which is when the current theme is first applied.
 * Later ThemeUtils setters reach active objects at once, so most expectations follow the call with
 * no frame run between. The two components differ after a pause: a ThemesChecker catches up when
 * its object is activated again, while a CoinTheme keeps its old face until the next change. The
 * coin tests also follow texture ownership between the materials and the cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/CoinTheme.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "app/themes/ThemesChecker.hpp"
#include "app/themes/ThemesSetup.hpp"
#include "app/view/YoYoEffect.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::PurchaseName;
using app::ThemesChecker;
using app::ThemeUtils;
using Target = ThemesChecker::TargetType;

// Throws rather than returning a fallback, so a theme absent from the catalogue fails the test
// instead of being compared with some other entry's art.
const app::ThemeContent& Entry(PurchaseName theme) {
  for (const app::ThemeContent& content : app::ThemeCatalogue().themes())
    if (content.Type == theme) return content;
  throw std::runtime_error("no catalogue entry");
}

// The two colours differ in every channel, so a check for one cannot pass on the other.
const engine::Color kLight = engine::Color::Bytes(250, 250, 240);
const engine::Color kDark = engine::Color::Bytes(20, 20, 30);

class ThemesCheckerTest : public test::AppFixture {
 protected:
  void SetUp() override { LoadMain(); }

  // An inactive object, so its parts are in place before it comes to life.
  engine::GameObject* Object(const std::string& name) {
    engine::GameObject* object = engine.scene().CreateObject(name);
    object->SetActive(false);
    return object;
  }
  // Has to be called while the object is still inactive, because activation already reads these
  // fields. The pointer is returned so that a test can replace one of them first, such as _setup
  // by another catalogue or _yoyo by true.
  ThemesChecker* Checker(engine::GameObject* object, Target target) {
    auto* checker = object->AddComponent<ThemesChecker>();
    checker->_setup = &app::ThemeCatalogue();
    checker->_target = target;
    checker->lightColor = kLight;
    checker->darkColor = kDark;
    return checker;
  }
  // A sprite of 64 x 32 pixels at 20 pixels a unit: 3.2 x 1.6 world units.
  engine::SpriteRenderer* OldSprite(engine::GameObject* object) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create("old.svg", std::make_shared<engine::Texture>(64, 32), 20.0f));
    return sprite;
  }
};

// A sprite renderer takes precedence over an image, and one without a sprite reads as an empty
// name. The object must carry one of the two parts, since the image is used without a null check.
std::string SpriteArt(engine::GameObject* object) {
  if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) return sprite->sprite() ? sprite->sprite()->name : "";
  return object->GetComponent<engine::Image>()->sprite();
}

TEST_F(ThemesCheckerTest, EveryPictureTargetShowsTheCurrentThemesArtAndKeepsItsSize) {
  struct Case {
    Target target;
    // Points to the field of a theme entry that holds this target's art, so that one loop can look
    // up the same field in the entry of whichever theme is current.
    std::string app::ThemeContent::*art;
    // True gives the object an Image, false a SpriteRenderer with a known world size. BG is listed
    // with both, since the checker must serve either part.
    bool onImage;
  };
  const std::vector<Case> cases = {
      {Target::BG, &app::ThemeContent::BackgroundSprite, false},
      {Target::BALLBACK, &app::ThemeContent::BallBack, false},
      {Target::SHADOW, &app::ThemeContent::ShadowImage, false},
      {Target::PIECES_BACK, &app::ThemeContent::PiecesImage, false},
      {Target::PIECES_FORWARD, &app::ThemeContent::PiecesImageForward, false},
      {Target::PIECES_3, &app::ThemeContent::PiecesImage_3, false},
      {Target::TEXTPANEL, &app::ThemeContent::TextPanel, true},
      // A picture target placed on the canvas rather than in the world.
      {Target::BG, &app::ThemeContent::BackgroundSprite, true},
  };
  // Stored before the objects are activated, so that their first picture comes from activation and
  // not from a change.
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Lava);
  std::vector<engine::GameObject*> objects;
  for (const Case& c : cases) {
    engine::GameObject* object = Object("Picture");
    if (c.onImage) {
      object->AddComponent<engine::Image>()->SetSprite("old.svg");
    } else {
      OldSprite(object);
    }
    Checker(object, c.target);
    object->SetActive(true);
    objects.push_back(object);
  }
  for (PurchaseName theme : {PurchaseName::Ball_Lava, PurchaseName::Ball_Ice, PurchaseName::Ball_Bobbles}) {
    // Lava is already current, so the first round leaves it alone and tests what activation did.
    // Setting it again would announce a change and could hide a checker that ignores activation.
    // Ice and Bobbles then test the change itself.
    if (theme != PurchaseName::Ball_Lava) ThemeUtils::SetCurrentTheme(theme);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Failures show the target as its enum number; the two BG rows share one number and are told
      // apart only by their place in the list.
      SCOPED_TRACE(static_cast<int>(cases[i].target));
      EXPECT_EQ(SpriteArt(objects[i]), Entry(theme).*cases[i].art) << app::ToName(theme);
      if (auto* sprite = objects[i]->GetComponent<engine::SpriteRenderer>()) {
        // Checked after every swap, so a size that follows the new art instead of the old sprite
        // shows at the first theme, and one that drifts with each swap shows at a later one.
        // Objects with an Image have no world size and skip this.
        EXPECT_FLOAT_EQ(sprite->sprite()->WorldSize().x, 3.2f);
        EXPECT_FLOAT_EQ(sprite->sprite()->WorldSize().y, 1.6f);
      }
    }
  }
}

// Two dark and two light themes, whatever the app's catalogue says of them.
const app::ThemesSetup& LightAndDark() {
  auto entry = [](PurchaseName type, bool dark) {
    app::ThemeContent theme;
    theme.Type = type;
    theme.StateType = app::BallType::First;
    theme.DarkTheme = dark;
    return theme;
  };
  // Static because the checkers keep only the address of the setup, which therefore has to outlive
  // the objects of the test that uses it.
  static const app::ThemesSetup setup({entry(PurchaseName::Ball_Regular, true), entry(PurchaseName::Ball_Soil, false),
                                       entry(PurchaseName::Ball_Lava, true), entry(PurchaseName::Ball_Ice, false)});
  return setup;
}

// The four themes alternate between dark and light, so each step after the first has to flip both
// colours. A checker that missed a change would still show the colour of the step before and fail.
TEST_F(ThemesCheckerTest, TextAndImageColoursAreLightOnDarkThemesAndDarkOnLightOnes) {
  engine::GameObject* text = Object("Text");
  text->AddComponent<engine::Text>();
  Checker(text, Target::TEXT)->_setup = &LightAndDark();
  engine::GameObject* image = Object("Image");
  image->AddComponent<engine::Image>();
  Checker(image, Target::IMAGE_THEME)->_setup = &LightAndDark();
  text->SetActive(true);
  image->SetActive(true);

  const std::pair<PurchaseName, engine::Color> cases[] = {
      {PurchaseName::Ball_Regular, kLight},  // dark
      {PurchaseName::Ball_Soil, kDark},      // light
      {PurchaseName::Ball_Lava, kLight},     // dark
      {PurchaseName::Ball_Ice, kDark},       // light
  };
  for (const auto& [theme, expected] : cases) {
    ThemeUtils::SetCurrentTheme(theme);
    EXPECT_EQ(text->GetComponent<engine::Text>()->color(), expected) << app::ToName(theme);
    EXPECT_EQ(image->GetComponent<engine::Image>()->color(), expected) << app::ToName(theme);
  }
}

// The object carries a sprite, an image and a text together, so that a write to any of them would
// be caught, whether it came on activation or on the theme change.
TEST_F(ThemesCheckerTest, BallAndCoinBackgroundTargetsChangeNothing) {
  for (Target target : {Target::BALL, Target::BGCOIN}) {
    engine::GameObject* object = Object("Untouched");
    engine::SpriteRenderer* sprite = OldSprite(object);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite("old.svg");
    // Unlike the light and dark colours and unlike the text's colour below, so that any
    // recolouring shows.
    image->SetColor(engine::Color::Bytes(1, 2, 3));
    auto* text = object->AddComponent<engine::Text>();
    text->SetColor(engine::Color::Bytes(4, 5, 6));
    Checker(object, target);
    engine_test::LogSpy log;
    object->SetActive(true);
    ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Soil);
    EXPECT_EQ(sprite->sprite()->name, "old.svg");
    EXPECT_EQ(image->sprite(), "old.svg");
    EXPECT_EQ(image->color(), engine::Color::Bytes(1, 2, 3));
    EXPECT_EQ(text->color(), engine::Color::Bytes(4, 5, 6));
    // Leaving everything alone is the expected result for these two targets, so it must not be
    // reported the way a missing part is.
    EXPECT_FALSE(log.HasAtLeast(engine::LogLevel::Warning));
  }
}

TEST_F(ThemesCheckerTest, AnInactiveCheckerCatchesUpWhenActivatedAgainAndNotBefore) {
  engine::GameObject* object = Object("Back");
  OldSprite(object);
  Checker(object, Target::BALLBACK);
  object->SetActive(true);
  // No theme was set before, so activation shows the default one, Ball_Regular.
  EXPECT_EQ(SpriteArt(object), Entry(PurchaseName::Ball_Regular).BallBack);

  object->SetActive(false);
  // The change is stored but does not reach the inactive object. The next activation reads the
  // stored theme, which is how Honey appears without a second change.
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Honey);
  EXPECT_EQ(SpriteArt(object), Entry(PurchaseName::Ball_Regular).BallBack) << "not while inactive";
  object->SetActive(true);
  EXPECT_EQ(SpriteArt(object), Entry(PurchaseName::Ball_Honey).BallBack);
}

TEST_F(ThemesCheckerTest, BobblesStartsTheBobAndAnotherThemeStopsItAndReturnsToTheStart) {
  engine::GameObject* object = Object("Bobbing");
  object->transform()->SetLocalPosition({1, 2, 0});
  app::YoYoEffect::Settings bob;
  // With its own start switched off, the effect can only be set playing by the checker.
  bob._autoStart = false;
  bob._amplitude = {0.3f, 0.5f};
  bob._duration = 1;
  bob._withScale = true;
  bob._maxScale = 1.2f;
  auto* yoyo = object->AddComponent<app::YoYoEffect>(bob);
  // The BALL target changes no picture or colour, which leaves the _yoyo flag as the only thing
  // that acts here.
  Checker(object, Target::BALL)->_yoyo = true;
  object->SetActive(true);
  EXPECT_FALSE(yoyo->playing()) << "the default theme does not bob";

  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Bobbles);
  EXPECT_TRUE(yoyo->playing());
  Frames(30);
  const engine::Vector3 away = object->transform()->position();
  // The object starts at y = 2 with an amplitude of 0.5, so being more than 0.1 away shows real
  // movement and not rounding.
  EXPECT_GT(std::abs(away.y - 2), 0.1f) << "it moved";

  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Tree);
  EXPECT_FALSE(yoyo->playing());
  // The effect counts as stopped at once, but the position is read only after 62 more frames,
  // which leaves time for a return that is not instant.
  Frames(62);
  const engine::Vector3 back = object->transform()->position();
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 2, 1e-4);
  // The bob also scales, up to 1.2, so stopping has to restore the scale as well as the position.
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
}

TEST_F(ThemesCheckerTest, MissingPartsAreLoggedOnceAndNeverCrash) {
  engine::GameObject* bare = Object("Bare");
  // This object lacks two things, a picture to change and the effect that _yoyo asks for. It also
  // meets the theme twice, on activation and on the change below. Only one line may come of all
  // that, as the count at the end checks.
  Checker(bare, Target::SHADOW)->_yoyo = true;
  engine::GameObject* noText = Object("NoText");
  Checker(noText, Target::TEXT);
  engine::GameObject* noCatalogue = Object("NoCatalogue");
  Checker(noCatalogue, Target::BG)->_setup = nullptr;
  engine_test::LogSpy log;
  for (engine::GameObject* object : {bare, noText, noCatalogue}) object->SetActive(true);
  ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Lava);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'Bare'"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'NoText' has no text"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'NoCatalogue' has no theme catalogue"));
  int bareLines = 0;
  // Each comparison adds 1 when the entry mentions the object and 0 when it does not.
  for (const auto& entry : engine::Log::Entries()) bareLines += entry.text.find("'Bare'") != std::string::npos;
  EXPECT_EQ(bareLines, 1) << "one line per checker, not one per change";
}

// Four coin materials in catalogue order and an untouched rim behind them.
class CoinThemeTest : public ThemesCheckerTest {
 protected:
  // The base SetUp runs first, because the coin is then created in the scene it has prepared.
  void SetUp() override {
    ThemesCheckerTest::SetUp();
    // The place in this list decides which material a coin theme gets: Coin_Brevanto takes index 0
    // and Coin_Crown index 3. Reordering it breaks the link between theme and name that the tests
    // rely on.
    for (const char* name : {"brevanto", "star", "pirate", "crown"})
      materials.push_back(std::make_shared<engine::Material>(name));
    rim = std::make_shared<engine::Material>("rim");
    coin = Object("Coin");
    mesh = coin->AddComponent<engine::MeshRenderer>();
    // Slot 0 is the face that the theme replaces, and slot 1 must stay the rim. The name "blank"
    // marks a face that has not been touched yet.
    mesh->SetMaterials({std::make_shared<engine::Material>("blank"), rim});
    auto* theme = coin->AddComponent<app::CoinTheme>();
    // The vector is copied but the materials are shared, so a texture set through the fixture's
    // list is the one the component sees.
    theme->_materials = materials;
    theme->_setup = &app::ThemeCatalogue();
  }
  std::string Face() const { return mesh->material()->name(); }

  std::vector<engine::MaterialPtr> materials;
  engine::MaterialPtr rim;
  engine::GameObject* coin = nullptr;
  engine::MeshRenderer* mesh = nullptr;
};

TEST_F(CoinThemeTest, TheCoinWearsTheCurrentCoinMaterialAndFollowsChangesOnlyWhileActive) {
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  coin->SetActive(true);
  EXPECT_EQ(Face(), "pirate");
  EXPECT_EQ(mesh->materials().at(1), rim);

  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Star);
  EXPECT_EQ(Face(), "star");
  coin->SetActive(false);
  // Set while the coin is inactive, so it is missed. Activation does not make up for it: the face
  // stays star although Coin_Crown is stored, until the next change brings brevanto.
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Crown);
  coin->SetActive(true);
  EXPECT_EQ(Face(), "star") << "becoming active is no update";
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Brevanto);
  EXPECT_EQ(Face(), "brevanto");
  EXPECT_EQ(mesh->materials().at(1), rim);
}

// Only the look worn holds its picture; a look put on again while the cache
// still keeps its picture wears that same one, and one the cache let go is
// made afresh from its file at its size.
TEST_F(CoinThemeTest, OnlyTheLookWornHoldsItsPictureAndALookPutOnAgainTakesItFromTheCache) {
  engine::TextureCache& cache = engine.Subsystem<engine::Renderer>().textures();
  const PurchaseName looks[] = {PurchaseName::Coin_Brevanto, PurchaseName::Coin_Star, PurchaseName::Coin_Pirate,
                                PurchaseName::Coin_Crown};
  std::vector<std::weak_ptr<engine::Texture>> pictures;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    // Every look begins with its own 24 x 24 picture in place, so the first activation has three
    // of them to let go.
    materials[i]->SetMainTexture(cache.GetSvg(Entry(looks[i]).SettingsImage, 24, 24));
    // A weak pointer watches the picture without adding to its use count, which the check below
    // depends on.
    pictures.push_back(materials[i]->mainTexture());
  }
  const auto held = [&] {
    std::vector<bool> held;
    // A count of 1 is the cache alone and 0 a picture already gone; both read as not held. From 2
    // upwards a material holds it too.
    for (const auto& picture : pictures) held.push_back(picture.use_count() > 1);  // beyond the cache's own
    return held;
  };
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  coin->SetActive(true);
  EXPECT_EQ(held(), (std::vector<bool>{false, false, true, false}));
  ASSERT_NE(materials[2]->mainTexture(), nullptr);

  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Star);
  EXPECT_EQ(held(), (std::vector<bool>{false, true, false, false}));
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  // The same pointer, and not merely an equal picture, proves that it came from the cache.
  EXPECT_EQ(materials[2]->mainTexture(), pictures[2].lock()) << "the look just left comes back without rasterising";

  cache.SetBudget(0);  // what no one holds leaves at once
  // Leaving pirate takes away the last holder besides the cache, and with a budget of 0 the cache
  // drops the picture too.
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Crown);
  EXPECT_TRUE(pictures[2].expired()) << "the look left is out of memory";
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Pirate);
  const engine::TexturePtr again = materials[2]->mainTexture();
  ASSERT_NE(again, nullptr);
  // The old picture has expired and cannot be compared by pointer, so the new one is recognised by
  // its name and size. Both have to survive somewhere other than in the texture.
  EXPECT_EQ(again->name(), Entry(PurchaseName::Coin_Pirate).SettingsImage);
  EXPECT_EQ(again->size(), (engine::PixelSize{24, 24}));
  EXPECT_EQ(Face(), "pirate");
}

TEST_F(CoinThemeTest, TooFewMaterialsAreLoggedAndTheFaceKept) {
  // Cut before activation, so the first lookup already fails: Coin_Crown has index 3 and only two
  // materials are left, hence "3 of 2" in the warning.
  coin->GetComponent<app::CoinTheme>()->_materials.resize(2);
  ThemeUtils::SetCurrentCoinTheme(PurchaseName::Coin_Crown);
  engine_test::LogSpy log;
  coin->SetActive(true);
  EXPECT_EQ(Face(), "blank");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no material for coin 3 of 2"));
}

}  // namespace
