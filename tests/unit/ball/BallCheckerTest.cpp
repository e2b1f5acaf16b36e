/*
 * Checks that the checker keeps one themed ball in the scene, replaces it when the theme changes,
 * and hands it to the dialog without setting the dialog up again. Open() loads the main scene and
 * records how many listeners the settings button has, and later checks compare against that
 * number. The theme a ball wears is read from the name of its mesh material, so the tests look at
 * the art itself rather than at the checker's records. The last test leaves the checker aside and
 * instantiates the template of each ball theme in the catalogue.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../storage/LogSpy.hpp"
#include "app/ball/BallChecker.hpp"
#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/BallMove.hpp"
#include "app/ball/BallObject.hpp"
#include "app/scene/BallObjectTemplates.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/themes/ShaderAnimation.hpp"
#include "app/themes/ShaderCooperScript.hpp"
#include "app/themes/ShaderHoney.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "tests/support/AppFixture.hpp"

namespace {

using app::BallObject;
using app::PurchaseName;

// The app on its main screen, where the menu opens the ball tool.
class BallCheckerTest : public test::AppFixture {
 protected:
  void Open(const std::string& storedTheme = {}) {
    // Written before LoadMain(), because the ball made while the scene opens takes its theme from
    // this preference.
    if (!storedTheme.empty()) engine.preferences().SetString(app::ThemeUtils::kBallThemeKey, storedTheme);
    LoadMain();
    Frames(1);
    dialog = engine.scene().FindObjectOfType<app::BallManagerDialog>();
    ASSERT_NE(dialog, nullptr);
    checker = dialog->gameObject()->GetComponentInChildren<app::BallChecker>(true);
    ASSERT_NE(checker, nullptr);
    // The baseline for ExpectInitialisedOnce(): a second set-up of the dialog would add another
    // listener to this button.
    settingsListeners = dialog->_settingsButton->onClick.listenerCount();
  }
  // Destruction waits for the end of the frame, so a replaced ball can still be found until then.
  // Those already marked for destruction are left out, which lets the count be right in the middle
  // of a frame.
  std::vector<BallObject*> Balls() {
    std::vector<BallObject*> live;
    for (BallObject* ball : engine.scene().FindObjectsOfType<BallObject>())
      if (!ball->gameObject()->destroyPending()) live.push_back(ball);
    return live;
  }
  // The theme whose ball art the ball object's own material carries.
  static std::string ThemeShown(const BallObject& ball) {
    const auto* mesh = ball._moving->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    // The fallback here is "none" and the one in BallArtOf() is "missing", so two failed lookups
    // can never compare as equal.
    return mesh && mesh->material() ? mesh->material()->name() : std::string("none");
  }
  static std::string BallArtOf(PurchaseName theme) {
    for (const app::ThemeContent& content : app::ThemeCatalogue().themes())
      if (content.Type == theme) return content.Name + "-ball";
    return "missing";
  }
  // Gives null when the checker holds no ball, which the test with an emptied ball list relies on.
  BallObject* Current() const {
    engine::GameObject* object = checker->current().get();
    return object ? object->GetComponent<BallObject>() : nullptr;
  }
  // The dialog set itself up once: a second time would bind its gear twice.
  void ExpectInitialisedOnce() const {
    EXPECT_TRUE(dialog->initialized());
    EXPECT_EQ(dialog->_settingsButton->onClick.listenerCount(), settingsListeners);
  }

  app::BallManagerDialog* dialog = nullptr;
  app::BallChecker* checker = nullptr;
  std::size_t settingsListeners = 0;
};

TEST_F(BallCheckerTest, OpeningMakesExactlyOneBallOfTheCurrentTheme) {
  struct Case {
    const char* stored;
    PurchaseName shown;
  };
  // The lower-case "ball_honey" shows that a stored theme name is matched without regard to case.
  const Case cases[] = {{"", PurchaseName::Ball_Regular},
                        {"Ball_Lava", PurchaseName::Ball_Lava},
                        {"ball_honey", PurchaseName::Ball_Honey}};
  for (const Case& c : cases) {
    Open(c.stored);
    Frames(2);
    const auto balls = Balls();
    // Each case loads the main scene again on the same engine, so a count of one also shows that
    // the ball of the previous case has gone.
    ASSERT_EQ(balls.size(), 1u) << "stored: '" << c.stored << "'";
    EXPECT_EQ(ThemeShown(*balls[0]), BallArtOf(c.shown));
    EXPECT_EQ(Current(), balls[0]);
    EXPECT_EQ(balls[0]->gameObject()->parent(), nullptr) << "a world object of its own";
    EXPECT_EQ(dialog->_settingsButton->onClick.listenerCount(), 1u) << "initialised once";
  }
}

TEST_F(BallCheckerTest, EveryThemeChangeReplacesTheBallAtOnceAndTheDialogKeepsItsState) {
  Open();
  // Mode and rest position are read once before the changes, so a drift that builds up over
  // several replacements would show as well.
  const std::int32_t mode = dialog->currentToggle();
  const engine::Vector3 restAt = dialog->startPos();
  // The same theme twice still makes a new ball.
  for (PurchaseName theme : {PurchaseName::Ball_Lava, PurchaseName::Ball_Lava, PurchaseName::Ball_Cabbage,
                             PurchaseName::Ball_Regular}) {
    // A Ref rather than a pointer: it can be asked after the frame whether the old ball still
    // exists.
    engine::Ref<engine::GameObject> before = checker->current();
    app::ThemeUtils::SetCurrentTheme(theme);
    ASSERT_NE(Current(), nullptr);
    // Compared before the frame runs, while the old ball is still allocated, so the new one cannot
    // happen to have the same address.
    EXPECT_NE(checker->current().get(), before.get()) << app::ToName(theme);
    EXPECT_EQ(ThemeShown(*Current()), BallArtOf(theme));
    EXPECT_FALSE(before->activeSelf()) << "the old ball is hidden at once";
    Frames(1);
    EXPECT_FALSE(before.get()) << "and destroyed by the frame's end";
    ASSERT_EQ(Balls().size(), 1u);
    ExpectInitialisedOnce();
    EXPECT_EQ(dialog->currentToggle(), mode);
    EXPECT_FALSE(dialog->answerInProgress());
    EXPECT_EQ(dialog->startPos(), restAt);
  }
  // The dialog must have bound the button of the latest ball; a binding left on an earlier one
  // would make this tap do nothing.
  Current()->_button->onClick.Invoke();
  EXPECT_TRUE(dialog->answerInProgress()) << "a tap on the new ball starts an answer";
}

TEST_F(BallCheckerTest, AnInactiveCheckerCatchesUpWhenActiveAgain) {
  Open();
  engine::Ref<engine::GameObject> shown = checker->current();
  checker->gameObject()->SetActive(false);
  app::ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Ice);
  Frames(1);
  // The Ref is still set after a full frame, so the change was neither applied nor half applied by
  // hiding the old ball.
  ASSERT_TRUE(shown.get()) << "nothing changes while it is inactive";
  EXPECT_EQ(ThemeShown(*Current()), BallArtOf(PurchaseName::Ball_Regular));

  checker->gameObject()->SetActive(true);
  // Checked without running a frame: activating the checker is itself what makes it compare its
  // ball with the current theme.
  EXPECT_EQ(ThemeShown(*Current()), BallArtOf(PurchaseName::Ball_Ice));
  Frames(1);
  EXPECT_FALSE(shown.get());
  EXPECT_EQ(Balls().size(), 1u);
  ExpectInitialisedOnce();
}

TEST_F(BallCheckerTest, AThemeWithoutABallShowsTheDefaultBallAndSaysSoOnce) {
  Open();
  engine_test::LogSpy log;
  // Only the regular ball stays in the list, so Tree and Fluffy both find no entry and take the
  // fallback. Two misses followed by a count of one warning show that the message is not repeated.
  checker->_balls = {{app::BallObjectTemplates::TemplateName(PurchaseName::Ball_Regular), PurchaseName::Ball_Regular}};
  app::ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Tree);
  app::ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Fluffy);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(ThemeShown(*Current()), BallArtOf(PurchaseName::Ball_Regular));
  int warnings = 0;
  for (const auto& entry : engine::Log::Entries())
    if (entry.text.find("[BallChecker]") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  Current()->_button->onClick.Invoke();
  EXPECT_TRUE(dialog->answerInProgress()) << "the tool stays usable";
}

TEST_F(BallCheckerTest, NoBallAtAllLeavesTheDialogAloneWithALogLine) {
  Open();
  engine_test::LogSpy log;
  // With the list empty not even the default ball can be made. The old ball is still removed, the
  // dialog stays as it was, and the log gets an error rather than a warning.
  checker->_balls.clear();
  app::ThemeUtils::SetCurrentTheme(PurchaseName::Ball_Tree);
  Frames(1);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Balls().empty());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "[BallChecker]"));
  ExpectInitialisedOnce();
}

// Every ball theme of the catalogue has its template, and each one carries
// the parts the dialog takes over and its theme's surface effect.
TEST_F(BallCheckerTest, EveryCatalogueBallThemeHasACompleteTemplate) {
  enum class Effect { None, Animation, AnimationWithParticles, Cooper, Honey };
  // The surface effect expected for each ball theme; Effect::None means that none of the three
  // effect scripts may be found under the moving part.
  const std::map<PurchaseName, Effect> effects = {
      {PurchaseName::Ball_Regular, Effect::None},   {PurchaseName::Ball_Cooper, Effect::Cooper},
      {PurchaseName::Ball_Soil, Effect::Animation}, {PurchaseName::Ball_Lava, Effect::Animation},
      {PurchaseName::Ball_Tree, Effect::None},      {PurchaseName::Ball_Cabbage, Effect::AnimationWithParticles},
      {PurchaseName::Ball_Ice, Effect::None},       {PurchaseName::Ball_Honey, Effect::Honey},
      {PurchaseName::Ball_Fluffy, Effect::Animation}, {PurchaseName::Ball_Bobbles, Effect::None},
  };
  const auto entries = app::BallObjectTemplates::Entries();
  int ballThemes = 0;
  for (const app::ThemeContent& theme : app::ThemeCatalogue().themes()) {
    // Coin themes share the catalogue but have no ball template, so they are neither checked nor
    // counted.
    if (app::IsCoinTheme(theme.Type)) continue;
    ++ballThemes;
    SCOPED_TRACE(app::ToName(theme.Type));
    const std::string name = app::BallObjectTemplates::TemplateName(theme.Type);
    EXPECT_EQ(name, "BallObject." + app::ToName(theme.Type));
    bool listed = false;
    // Name and type have to match in the same entry; a right name listed under another theme does
    // not count.
    for (const auto& entry : entries) listed = listed || (entry.Prefab == name && entry.Type == theme.Type);
    EXPECT_TRUE(listed);

    engine::GameObject* root = engine.scene().Instantiate(name);
    ASSERT_NE(root, nullptr);
    auto* ball = root->GetComponent<BallObject>();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->_textPanel && ball->_answerText && ball->_button && ball->_parentAnswer && ball->_anim &&
                ball->_moving);
    EXPECT_EQ(ball->_moving->parent(), root->transform()) << "the dialog removes the ball through its parent";
    auto* move = ball->_moving->gameObject()->GetComponent<app::BallMove>();
    ASSERT_NE(move, nullptr);
    // The float and the dialog must work on the same animator, or the dialog would switch off one
    // while the other kept playing.
    EXPECT_EQ(move->_animator.get(), ball->_anim.get());
    // The two reveals the dialog chooses between when an answer appears.
    for (const char* state : {"triangleAnim", "triangleAnimDown"}) EXPECT_TRUE(ball->_anim->HasState(state)) << state;
    EXPECT_EQ(ball->_button->gameObject()->name(), "_button");
    EXPECT_EQ(ball->_parentAnswer->name(), "_parentAnswer");
    EXPECT_EQ(ball->_textPanel->gameObject()->name(), "_textPanel");
    EXPECT_EQ(ball->_answerText->gameObject()->name(), "_answerText");
    EXPECT_EQ(ThemeShown(*ball), theme.Name + "-ball");

    engine::GameObject* moving = ball->_moving->gameObject();
    auto* animation = moving->GetComponentInChildren<app::ShaderAnimation>(true);
    Effect found = Effect::None;
    if (animation) {
      found = animation->_particle ? Effect::AnimationWithParticles : Effect::Animation;
      EXPECT_EQ(animation->_ballName, theme.Type);
      EXPECT_TRUE(animation->_mat);
    }
    // Later finds overwrite earlier ones, so the order of these blocks decides what is reported if
    // a template carries more than one effect.
    if (auto* cooper = moving->GetComponentInChildren<app::ShaderCooperScript>(true)) {
      found = Effect::Cooper;
      EXPECT_TRUE(cooper->_cooperShader);
    }
    if (auto* honey = moving->GetComponentInChildren<app::ShaderHoney>(true)) {
      found = Effect::Honey;
      EXPECT_TRUE(honey->_honeyShader);
    }
    // at() throws for a theme that is not in the table, so a ball theme added to the catalogue
    // fails here until its effect is listed.
    EXPECT_EQ(found, effects.at(theme.Type));
    engine.scene().Destroy(root);
  }
  // Each theme was found in the list above; equal counts add that no entry is left over without a
  // theme.
  EXPECT_EQ(ballThemes, static_cast<int>(entries.size())) << "one entry per ball theme";
}

}  // namespace
