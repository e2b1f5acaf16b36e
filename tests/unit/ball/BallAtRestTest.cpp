// The waiting ball under a dialog: a covered ball holds its float, so the
// screen does not change and no frame is drawn; uncovered, it floats on from
// where it was. The whole main scene, drawn on a recording target.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ball/BallMove.hpp"
#include "app/core/ComfortSettings.hpp"
#include "app/dialogs/Dialog.hpp"
#include "app/dialogs/ThreeButtonDialog.hpp"
#include "app/menu/BallDialogsContainer.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/render/RecordingRenderBackend.hpp"

namespace {

using app::BallDialogsContainer;
using app::Dialog;
using engine::Vector3;

// The defaulted comparison covers position, scale and lean together, so a drift in one of them
// alone already makes two poses differ.
struct Pose {
  Vector3 position;
  Vector3 scale;
  float lean = 0;
  bool operator==(const Pose&) const = default;
};

struct Cover {
  const char* name;
  std::function<Dialog*(BallDialogsContainer&)> show;
};

const Cover kCovers[] = {
    {"the ball settings", [](BallDialogsContainer& c) { return c.ShowBallSettings(); }},
    {"the app settings", [](BallDialogsContainer& c) { return c.ShowSettingsDialog(); }},
    {"a message", [](BallDialogsContainer& c) -> Dialog* {
       return c.ShowOneButtonDialog("dialog_close", "dialog_ok", app::ActionHandler());
     }},
};

class BallAtRestTest : public test::AppFixture {
 protected:
  // Fills in container and move, which pose() and the tests dereference, so it runs before them. A
  // preference that the ball should see from its start, such as reduced motion, is set before this
  // call.
  void Load() {
    LoadMain();
    Frames(1);  // the menu shows the ball at its start
    container = engine.scene().FindObjectOfType<BallDialogsContainer>();
    move = engine.scene().FindObjectOfType<app::BallMove>();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(move, nullptr);
  }
  // Frames as a window runs them, each drawn only when it changed; how many drew.
  int Run(int frames) {
    int drew = 0;
    for (int i = 0; i < frames; ++i) {
      // Time advances by a sixtieth of a second whether or not a frame is drawn, so Run(90) is 1.5
      // s even when it returns 0.
      engine.RunFrame(1.0 / 60.0);
      if (engine.Subsystem<engine::Renderer>().DrawIfChanged(target)) ++drew;
    }
    return drew;
  }
  Pose pose() const {
    const engine::Transform* t = move->transform();
    float lean = 0;
    // The lean is read from a direct child called "Ball"; without one it stays 0 and only position
    // and scale tell poses apart.
    for (const engine::GameObject* child : move->gameObject()->children())
      if (child->name() == "Ball") lean = child->transform()->localEulerAngles().z;  // what the animator leans
    return {t->position(), t->localScale(), lean};
  }

  test::RecordingRenderBackend target;
  BallDialogsContainer* container = nullptr;
  app::BallMove* move = nullptr;
};

TEST_F(BallAtRestTest, ACoveredBallHoldsItsFloatDrawsNothingAndFloatsOnWhenUncovered) {
  Load();
  for (const Cover& cover : kCovers) {
    Run(90);
    ASSERT_TRUE(move->playing()) << cover.name;
    // Proves that drawing does happen here; otherwise the zero expected under the dialog would say
    // nothing.
    ASSERT_GT(Run(10), 0) << cover.name << ": the floating ball is drawn";
    engine::Ref<Dialog> dialog(cover.show(*container));
    ASSERT_TRUE(dialog.get()) << cover.name;
    EXPECT_TRUE(container->toolCovered()) << cover.name;
    EXPECT_TRUE(move->covered()) << cover.name;
    Run(30);  // the dialog comes in
    // Taken only after the dialog has finished coming in, because its own entry changes the screen
    // and would count as drawn frames.
    const Pose held = pose();
    EXPECT_EQ(Run(120), 0) << cover.name << ": nothing under it moves, so no frame is drawn";
    EXPECT_EQ(pose(), held) << cover.name;

    dialog->Hide();
    EXPECT_FALSE(container->toolCovered()) << cover.name;
    EXPECT_FALSE(move->covered()) << cover.name;
    Run(1);
    const Vector3 step = pose().position - held.position;
    // The dot product is the squared distance, so the limit of 1e-4 allows a step of less than
    // 0.01 units in the one frame since uncovering.
    EXPECT_LT(step.Dot(step), 1e-4f) << cover.name << ": on from where it was, not from its start";
    EXPECT_GT(Run(60), 10) << cover.name << ": it floats and is drawn again";
    EXPECT_NE(pose().position, held.position) << cover.name;
  }
}

TEST_F(BallAtRestTest, ADialogOverAnotherDialogKeepsTheBallCoveredUntilTheLastGoes) {
  Load();
  Run(90);
  engine::Ref<Dialog> settings(container->ShowBallSettings());
  engine::Ref<Dialog> message(container->ShowOneButtonDialog("dialog_close", "dialog_ok", app::ActionHandler()));
  ASSERT_TRUE(settings.get() && message.get());
  // Only the upper dialog goes. If the first Hide() simply cleared the cover, the ball would float
  // on under the settings.
  message->Hide();
  EXPECT_TRUE(move->covered()) << "the settings still lie over the ball";
  Run(30);
  const Pose held = pose();
  EXPECT_EQ(Run(60), 0);
  EXPECT_EQ(pose(), held);
  settings->Hide();
  EXPECT_FALSE(move->covered());
  Run(30);
  EXPECT_NE(pose().position, held.position);
}

TEST_F(BallAtRestTest, ABallOfANewLookMadeUnderItsSettingsHoldsToo) {
  Load();
  Run(90);
  engine::Ref<Dialog> settings(container->ShowBallSettings());
  ASSERT_TRUE(settings.get());
  Run(30);
  // The Ref turns null once its object is destroyed, which is how the test sees that the old ball
  // has really gone.
  engine::Ref<app::BallMove> old(move);
  app::ThemeUtils::SetCurrentTheme(app::PurchaseName::Ball_Bobbles);  // the ball is made anew
  Run(1);
  ASSERT_FALSE(old.get());
  // The old pointer no longer refers to a living ball, and pose() reads through move, so the new
  // one has to be looked up.
  move = engine.scene().FindObjectOfType<app::BallMove>();
  ASSERT_NE(move, nullptr);
  // The settings opened before this ball existed, so being told at opening time would not have
  // reached it.
  EXPECT_TRUE(move->covered()) << "it asked, and the settings lie over it";
  Run(60);  // the new art comes in
  const Pose held = pose();
  EXPECT_EQ(Run(90), 0);
  EXPECT_EQ(pose(), held);
  settings->Hide();
  Run(60);
  EXPECT_TRUE(move->playing());
  EXPECT_NE(pose().position, held.position);
}

TEST_F(BallAtRestTest, WithMotionReducedTheBallRestsCoveredOrNot) {
  app::ComfortSettings::SetReduceMotion(true);
  Load();
  Run(60);
  EXPECT_FALSE(move->playing());
  const Pose rest = pose();
  EXPECT_EQ(Run(60), 0) << "a ball at rest draws nothing";
  engine::Ref<Dialog> dialog(container->ShowBallSettings());
  ASSERT_TRUE(dialog.get());
  Run(30);
  EXPECT_EQ(Run(60), 0);
  dialog->Hide();
  Run(60);
  EXPECT_FALSE(move->playing()) << "uncovering does not start a float that reduced motion left out";
  // The same pose as before the dialog: neither covering nor uncovering moved the resting ball.
  EXPECT_EQ(pose(), rest);
}

}  // namespace
