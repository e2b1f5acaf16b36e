/*
 * Throws the coin in simulated time and checks its flight, its landing and what is left when the
 * dialog goes away mid-throw. A throw first draws its turns, side, duration, peak and sideways
 * drift, which the tests read back from lastDraw and compare with the recorded sounds, positions
 * and vibrations. The rise carries the clicks and ends with sparks and a sound at the top; the
 * landing brings a ring, a vibration, an effect and a free button. PlayCoin starts a throw, and
 * frames must be run for it to proceed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/coin/Coin.hpp"
#include "app/coin/CoinManagerDialog.hpp"
#include "app/coin/CoinShadow.hpp"
#include "app/core/AnalyticsUtils.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "tests/unit/coin/CoinFixture.hpp"

namespace {

using app::CoinManagerDialog;
using engine::Quaternion;
using engine::Vector3;

class CoinManagerDialogTest : public test::CoinFixture {};

// A quaternion and its negative describe the same rotation, so the sign is dropped. For unit
// quaternions a result of 1 means equal orientations.
float AbsDot(const Quaternion& a, const Quaternion& b) {
  return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

TEST_F(CoinManagerDialogTest, TheClicksFillTheRiseOnePerTurnEvenlySpaced) {
  for (const int turns : {4, 6}) {
    Show();
    NextThrowIs(turns, 0);
    // Recorded sounds pile up over the whole test, so the time of the press cuts off those of the
    // round before.
    const double pressed = Now();
    dialog->PlayCoin();
    ASSERT_GE(UntilLanded(), 0) << turns << " turns";
    const float duration = dialog->lastDraw().duration;
    ASSERT_EQ(dialog->lastDraw().turns, turns);
    const std::vector<double> clicks = SoundTimes("Sound_coin_1", pressed);
    ASSERT_EQ(clicks.size(), static_cast<std::size_t>(turns)) << turns << " turns";
    EXPECT_NEAR(clicks.front(), pressed, kFrame) << "the first click comes with the press";
    // Four turns click at 0, 1/4, 2/4 and 3/4 of the rise, and the sound of the top follows at its
    // end. Sounds start on frames, hence the tolerance of one frame.
    for (std::size_t i = 1; i < clicks.size(); ++i)
      EXPECT_NEAR(clicks[i] - clicks[i - 1], duration / turns, kFrame) << turns << " turns, click " << i;
    const std::vector<double> top = SoundTimes("record_2", pressed);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_LT(clicks.back(), top.front()) << "the clicks belong to the rise, not the fall";
    EXPECT_NEAR(top.front() - pressed, duration, 2 * kFrame);
    dialog->Hide();
    Frames(1);
  }
}

// Orientations compared as rotations, not as angles read back: the same
// orientation has many Euler spellings.
TEST_F(CoinManagerDialogTest, SideZeroComesBackToRestAndSideOneLandsHalfATurnOver) {
  Show();
  const Quaternion rest = Quaternion::Euler({CoinManagerDialog::kRestAngle, 0, 0});
  // Multiplied on the right, the half turn is about the coin's own x axis and not the world's.
  const Quaternion over = rest * Quaternion::AngleAxis(180, {1, 0, 0});
  const Vector3 towardsViewer = rest.Rotate({0, 0, -1});
  for (const int turns : {4, 5, 6}) {
    // This order covers staying on a side and changing it both ways; 0 after 0 comes where one
    // number of turns follows another. A landing must not depend on how the coin lay before.
    for (const int side : {0, 1, 1, 0}) {
      NextThrowIs(turns, side);
      dialog->PlayCoin();
      ASSERT_GE(UntilLanded(), 0);
      const Quaternion landed = dialog->coinTransform()->rotation();
      const std::string label = std::to_string(turns) + " turns, side " + std::to_string(side);
      EXPECT_NEAR(AbsDot(landed, side == 0 ? rest : over), 1.0f, 1e-4f) << label;
      // Which face looks up at the viewer: the first face on side 0, the second on side 1.
      const Vector3 upFace = landed.Rotate({0, 0, side == 0 ? -1.0f : 1.0f});
      // The half turn about x carries +z to where -z was, so on side 1 the opposite face points
      // along the same direction.
      EXPECT_NEAR(upFace.Dot(towardsViewer), 1.0f, 1e-4f) << label;
    }
  }
}

TEST_F(CoinManagerDialogTest, RepeatedThrowsLandAtOneHeightDriftingWithinATenthAndTheShadowFollows) {
  Show();
  const Vector3 shadowRest = dialog->shadowStartPos();
  for (int i = 0; i < 12; ++i) {
    dialog->PlayCoin();
    // At the top the shadow has reached its target; the sparks mark that moment.
    bool sawTop = false;
    // The cap of 200 frames, a little over three seconds, turns a throw that hangs into a failed
    // assertion below.
    for (int f = 0; f < 200 && dialog->throwing(); ++f) {
      e.RunFrame(kFrame);
      // Looking back half a frame finds a sound started in the frame just run and leaves out the
      // one before.
      if (!sawTop && !SoundTimes("record_2", Now() - kFrame / 2).empty()) {
        sawTop = true;
        const Vector3 shadow = dialog->shadowTransform()->position();
        EXPECT_NEAR((shadow - dialog->_shadowTargetPos).Magnitude(), 0, 1e-4f) << "throw " << i;
        EXPECT_NEAR(dialog->coinTransform()->localPosition().y, dialog->lastDraw().peak, 1e-4f);
      }
    }
    ASSERT_FALSE(dialog->throwing()) << "throw " << i;
    EXPECT_TRUE(sawTop);
    const Vector3 landed = dialog->coinTransform()->localPosition();
    EXPECT_FLOAT_EQ(landed.y, CoinManagerDialog::kLandingHeight) << "throw " << i;
    EXPECT_LE(std::fabs(landed.x), 0.1f) << "throw " << i;
    // The drift is the drawn value itself and not added to the last one, so twelve throws cannot
    // walk the coin away.
    EXPECT_FLOAT_EQ(landed.x, dialog->lastDraw().xCoin);
    EXPECT_NEAR((dialog->shadowTransform()->position() - shadowRest).Magnitude(), 0, 1e-4f) << "throw " << i;
  }
  // The count of tries is kept as text, one for each throw.
  EXPECT_EQ(e.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_COIN, ""), "12");
}

TEST_F(CoinManagerDialogTest, APressDuringAThrowChangesNothing) {
  Show();
  engine::Button* play = dialog->_play.get();
  dialog->PlayCoin();
  // A copy, so that a second draw made by the presses below would show up as a difference.
  const CoinManagerDialog::Draw first = dialog->lastDraw();
  Seconds(0.3);
  EXPECT_FALSE(play->interactable()) << "locked while the coin is up";
  // Emitting the event directly goes past the button's lock, so the dialog itself has to refuse
  // the press, as it must for the direct call after it.
  play->onClick.Emit();  // even a press that got through
  dialog->PlayCoin();
  ASSERT_GE(UntilLanded(), 0);
  EXPECT_EQ(dialog->lastDraw().turns, first.turns);
  EXPECT_FLOAT_EQ(dialog->lastDraw().duration, first.duration);
  // Counted from the start of the test: a second throw would add its own clicks.
  EXPECT_EQ(SoundTimes("Sound_coin_1").size(), static_cast<std::size_t>(first.turns));
  EXPECT_EQ(SoundTimes("Sound_coin_2").size(), 1u);
  EXPECT_EQ(e.preferences().GetString(app::AnalyticsUtils::TRIES_PER_SESSION_COIN, ""), "1");
  EXPECT_TRUE(play->interactable()) << "free again once landed";
}

TEST_F(CoinManagerDialogTest, LandingRingsVibratesShowsTheEffectAndUnlocksTheButton) {
  Show();
  app::Coin* coin = dialog->coinTransform()->gameObject()->GetComponent<app::Coin>();
  dialog->PlayCoin();
  EXPECT_FALSE(coin->_effectComplete->activeSelf());
  ASSERT_GE(UntilLanded(), 0);
  const std::vector<engine::SoundEvent>& all = e.Subsystem<engine::AudioSystem>().sounds();
  ASSERT_FALSE(all.empty());
  const engine::SoundEvent& ring = all.back();
  // The ring is the last sound recorded, so nothing else is played at or after the landing.
  EXPECT_EQ(ring.clip, "Sound_coin_2");
  EXPECT_FLOAT_EQ(ring.volume, 0.7f);
  EXPECT_NEAR(ring.position, 0.2f, 1e-4f);
  ASSERT_EQ(Vibrations().size(), 1u);
  EXPECT_EQ(Vibrations().front().milliseconds, 30);
  EXPECT_TRUE(coin->_effectComplete->activeSelf());
  EXPECT_TRUE(dialog->_play->interactable());
  dialog->PlayCoin();
  EXPECT_FALSE(coin->_effectComplete->activeSelf()) << "hidden again at the next throw";
}

// The landing must not hang on a sound being played: with none recorded, the coin still reaches
// its height and frees the button.
TEST_F(CoinManagerDialogTest, WithSoundsOffTheCoinStillLandsAndVibrates) {
  sounds->SetEnabled(false);
  Show();
  dialog->PlayCoin();
  ASSERT_GE(UntilLanded(), 0);
  EXPECT_TRUE(e.Subsystem<engine::AudioSystem>().sounds().empty());
  EXPECT_EQ(Vibrations().size(), 1u);
  EXPECT_TRUE(dialog->_play->interactable());
  EXPECT_FLOAT_EQ(dialog->coinTransform()->localPosition().y, CoinManagerDialog::kLandingHeight);
}

TEST_F(CoinManagerDialogTest, LeavingMidThrowLetsNothingOfItThrough) {
  for (const double leaveAfter : {0.2, 1.0}) {  // rising; falling
    Show();
    // These references do not keep their objects alive; they read as null once the dialog and its
    // coin are destroyed.
    const engine::Ref<engine::Transform> coin = dialog->coinTransform();
    const engine::Ref<engine::GameObject> game = dialog->game();
    const double pressed = Now();
    dialog->PlayCoin();
    Seconds(leaveAfter);
    dialog->Hide();
    // Long enough for the rest of the throw to have played out, so a ring or vibration that
    // slipped through would be recorded by now.
    Seconds(3);
    EXPECT_FALSE(dialog) << "the dialog is gone";
    EXPECT_FALSE(game) << "and its coin with it";
    EXPECT_FALSE(coin);
    EXPECT_TRUE(SoundTimes("Sound_coin_2", pressed).empty()) << "left after " << leaveAfter;
    EXPECT_TRUE(Vibrations().empty());
    // Clicks made before leaving are allowed, and a throw has six at most.
    EXPECT_LE(SoundTimes("Sound_coin_1", pressed).size(), 6u);
    EXPECT_EQ(e.Subsystem<engine::TweenManager>().activeCount(), 0u) << "no tween outlives the tool";
  }
  Show();
  EXPECT_TRUE(dialog->_play->interactable()) << "the next visit starts afresh";
  EXPECT_FLOAT_EQ(dialog->coinTransform()->localPosition().y, CoinManagerDialog::kLandingHeight);
}

// Hidden without being destroyed (its parent switched off): the coin goes,
// and showing the dialog again gives it a fresh coin and a free button.
TEST_F(CoinManagerDialogTest, SwitchedOffMidThrowAndOnAgainItHasAFreshCoin) {
  Show();
  // Held to show that the old coin is destroyed and not merely hidden along with the dialog.
  const engine::Ref<engine::GameObject> first = dialog->game();
  dialog->PlayCoin();
  Seconds(0.4);
  dialog->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(first);
  dialog->gameObject()->SetActive(true);
  // Gives anything left of the abandoned throw time to ring, vibrate or lock the button before the
  // checks.
  Seconds(2.5);
  ASSERT_TRUE(dialog->game());
  EXPECT_TRUE(dialog->_play->interactable());
  EXPECT_FALSE(dialog->throwing());
  EXPECT_TRUE(SoundTimes("Sound_coin_2").empty());
  EXPECT_TRUE(Vibrations().empty());
  EXPECT_FLOAT_EQ(dialog->coinTransform()->localPosition().y, CoinManagerDialog::kLandingHeight);
  dialog->PlayCoin();
  EXPECT_GE(UntilLanded(), 0) << "and it throws";
}

TEST_F(CoinManagerDialogTest, TheSparksOfTheTopGoOnceTheyHavePlayed) {
  Show();
  // Looks the object up afresh at each call, so no pointer is kept to sparks that have since been
  // destroyed.
  const auto sparks = [&] { return e.scene().FindByName(app::CoinDialogTemplate::kSparks); };
  for (int throws = 0; throws < 3; ++throws) {
    dialog->PlayCoin();
    // Checked right after each press, so sparks left over from the throw before would fail here.
    EXPECT_EQ(sparks(), nullptr);
    // Stops at the first frame with sparks, or after two seconds if none appear.
    for (int f = 0; f < 120 && !sparks(); ++f) e.RunFrame(kFrame);
    ASSERT_NE(sparks(), nullptr) << "made at the top";
    EXPECT_NEAR(sparks()->transform()->position().y, dialog->lastDraw().peak, 1e-4f) << "where the coin turns";
    ASSERT_GE(UntilLanded(), 0);
    Seconds(1.5);
    EXPECT_EQ(sparks(), nullptr) << "gone once played";
  }
}

TEST_F(CoinManagerDialogTest, TheShadowShrinksAndFadesAsTheCoinRises) {
  Show();
  auto* shadow = dialog->shadowTransform()->gameObject()->GetComponent<app::CoinShadow>();
  const auto alpha = [&] { return shadow->_material->color().a; };
  const float restScale = dialog->shadowTransform()->localScale().x;
  const float restAlpha = alpha();
  dialog->PlayCoin();
  float lastScale = restScale;
  // Thirty frames are half a second, so the coin is still rising throughout and the scale may not
  // grow from one frame to the next.
  for (int f = 0; f < 30; ++f) {  // the rise is at least 0.7 s
    e.RunFrame(kFrame);
    const float scale = dialog->shadowTransform()->localScale().x;
    EXPECT_LE(scale, lastScale + 1e-6f) << "frame " << f;
    lastScale = scale;
  }
  EXPECT_LT(lastScale, restScale * 0.8f);
  EXPECT_LT(alpha(), restAlpha * 0.7f);
  ASSERT_GE(UntilLanded(), 0);
  // Scale and fade are compared one frame after the landing, when both must be back at their
  // resting values.
  Frames(1);
  EXPECT_FLOAT_EQ(dialog->shadowTransform()->localScale().x, restScale);
  EXPECT_FLOAT_EQ(alpha(), restAlpha);
}

// Side 0 ends at the full turns plus the rest angle: 4 * 360 + 70 = 1510. Side 1 stops half a turn
// short of that, 1510 - 180 = 1330, and 5 turns give 1800 + 70 - 180 = 1690. The second angle is a
// whole turn either way, so it does not alter how the coin lies.
TEST_F(CoinManagerDialogTest, TheSpinEndsAtTheAnglesOfEachSide) {
  struct Case {
    int turns, side;
    Vector3 end;
  };
  for (const Case& c : {Case{4, 0, {1510, 360, 0}}, Case{6, 0, {2230, 360, 0}}, Case{4, 1, {1330, -360, 0}},
                        Case{5, 1, {1690, -360, 0}}}) {
    const Vector3 end = CoinManagerDialog::SpinEnd(c.turns, c.side);
    EXPECT_EQ(end, c.end) << c.turns << " turns, side " << c.side;
  }
}

}  // namespace
