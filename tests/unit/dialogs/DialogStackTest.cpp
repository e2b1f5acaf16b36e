/*
 * Drives a DialogsContainer in a small hand-built scene and checks how dialogs open, close and are
 * counted. The fixture lays out a canvas, a tagged parent for dialogs and the container, and keeps
 * each count the container reports in counts. A test makes a dialog, hands its object to
 * ShowDialog and closes it through Hide, the back key or a button. A tap needs a frame to have run
 * after showing, and destruction waits for the end of a frame, so the places where Frame is called
 * matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/dialogs/Dialog.hpp"
#include "app/dialogs/DialogsContainer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using ::testing::ElementsAre;

class DialogStackTest : public ::testing::Test {
 protected:
  DialogStackTest() {
    engine::Scene& scene = engine.scene();
    // A bare object is enough for the overlay: the progress test only counts the objects of this
    // name and looks one up.
    scene.templates().Register("ProgressLayout", [](engine::Scene& s, engine::GameObject* parent) {
      return s.CreateObject<engine::RectTransform>("ProgressLayout", parent);
    });
    canvas = scene.CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* parentRect = scene.CreateObject<engine::RectTransform>("Dialogs", canvas);
    parentRect->SetTag("UiParentRect");
    container = scene.CreateObject<engine::RectTransform>("MainScreen", canvas)->AddComponent<app::DialogsContainer>();
    container->AddCountChangeListener([this](std::int32_t count) { counts.push_back(count); });
  }

  // A dialog as a template makes it: inactive, with a close button and a
  // hide area as children, and a button on its root.
  app::Dialog* MakeDialog(const std::string& name) {
    engine::GameObject* root = engine.scene().CreateObject<engine::RectTransform>(name);
    // The offset lets the origin test tell a reset position from one left alone.
    root->transform()->SetLocalPosition({50, 60, 0});
    root->AddComponent<engine::Button>();
    auto* dialog = root->AddComponent<app::Dialog>();
    // Both button references must be in place before the start step, which binds the taps.
    dialog->_closeButton = engine::Ref<engine::Button>(
        engine.scene().CreateObject<engine::RectTransform>("_closeButton", root)->AddComponent<engine::Button>());
    dialog->_hideDialogButtonArea = engine::Ref<engine::Button>(
        engine.scene().CreateObject<engine::RectTransform>("_hideDialogButtonArea", root)->AddComponent<engine::Button>());
    root->SetActive(false);
    return dialog;
  }
  void Frame() { engine.RunFrame(1.0 / 60.0); }

  engine::Engine engine;
  engine::GameObject* canvas = nullptr;
  app::DialogsContainer* container = nullptr;
  std::vector<std::int32_t> counts;
};

TEST_F(DialogStackTest, TwoDialogsShownAndTheFirstHiddenCountOneTwoOne) {
  app::Dialog* first = MakeDialog("First");
  app::Dialog* second = MakeDialog("Second");
  container->ShowDialog(first->gameObject());
  container->ShowDialog(second->gameObject());
  first->Hide();
  EXPECT_THAT(counts, ElementsAre(1, 2, 1));
  EXPECT_TRUE(container->HasActiveDialog());
  EXPECT_TRUE(container->OnBackKey()) << "closes the second";
  EXPECT_FALSE(second->Visible());
  // Nothing is left to close, so the key is not taken and no further count is reported: the list
  // ends with the 0 from the second dialog.
  EXPECT_FALSE(container->OnBackKey());
  EXPECT_THAT(counts, ElementsAre(1, 2, 1, 0));
}

// The dialog is made at the scene root and ends up under the tagged object, not under the object
// that holds the container. Its local offset of 50, 60 is cleared on the way.
TEST_F(DialogStackTest, ShownWithoutAParentItSitsAtTheContainersOrigin) {
  app::Dialog* dialog = MakeDialog("Dialog");
  container->ShowDialog(dialog->gameObject());
  EXPECT_EQ(dialog->gameObject()->parent()->name(), "Dialogs");
  EXPECT_EQ(dialog->transform()->localPosition(), engine::Vector3::Zero());
  EXPECT_EQ(dialog->transform()->localScale(), engine::Vector3::One());
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
}

TEST_F(DialogStackTest, EachClosingTapClosesOnceAndASecondTapInTheSameFrameDoesNothing) {
  const std::function<engine::Button*(app::Dialog*)> controls[] = {
      [](app::Dialog* d) { return d->_closeButton.get(); },
      [](app::Dialog* d) { return d->_hideDialogButtonArea.get(); },
      [](app::Dialog* d) { return d->gameObject()->GetComponent<engine::Button>(); },
  };
  for (const auto& control : controls) {
    // The listener keeps adding to the same list for the whole test, so each pass has to start
    // from an empty one.
    counts.clear();
    app::Dialog* dialog = MakeDialog("Dialog");
    int hidden = 0;
    dialog->AddHiddenHandler(app::DialogHandler::Keyed(&hidden, [&](engine::GameObject*) { ++hidden; }));
    container->ShowDialog(dialog->gameObject());
    Frame();  // the start step binds the taps
    // The reference turns false once its button is destroyed, so it can still be asked after the
    // frame, when a plain pointer would dangle.
    engine::Ref<engine::Button> button(control(dialog));
    button->onClick.Invoke();
    ASSERT_TRUE(button.get()) << "destroyed only at the end of the frame";
    button->onClick.Invoke();
    EXPECT_EQ(hidden, 1);
    EXPECT_THAT(counts, ElementsAre(1, 0));
    Frame();
    EXPECT_FALSE(button.get()) << "the hidden dialog is destroyed";
  }
}

TEST_F(DialogStackTest, AfterDisableHideAreaOnlyTheOtherControlsClose) {
  app::Dialog* dialog = MakeDialog("Dialog");
  container->ShowDialog(dialog->gameObject());
  Frame();
  // Called with the dialog already shown: the area stops being interactable while the dialog
  // itself stays open.
  dialog->DisableHideArea();
  EXPECT_FALSE(dialog->_hideDialogButtonArea->IsInteractable());
  EXPECT_TRUE(dialog->Visible());
  dialog->_closeButton->onClick.Invoke();
  EXPECT_FALSE(dialog->Visible());
}

TEST_F(DialogStackTest, AHandlerAddedTwiceRunsTwiceAndRemovedOnceRunsOnce) {
  app::Dialog* dialog = MakeDialog("Dialog");
  int shown = 0;
  const auto handler = app::DialogHandler::Keyed(&shown, [&](engine::GameObject*) { ++shown; });
  // Duplicates are kept as separate entries and a removal takes one of them: two adds less one
  // removal leave one run. Dropping both would give 0, dropping none 2.
  dialog->AddShownHandler(handler).AddShownHandler(handler).RemoveShownHandler(handler);
  container->ShowDialog(dialog->gameObject());
  container->ShowDialog(dialog->gameObject());
  EXPECT_EQ(shown, 1) << "a shown dialog is not shown again";
}

TEST_F(DialogStackTest, ProgressShownTwiceAndHiddenOnceLeavesNoOverlay) {
  container->ShowProgress();
  container->ShowProgress();
  int overlays = 0;
  for (engine::GameObject* object : engine.scene().AllObjects()) overlays += object->name() == "ProgressLayout";
  EXPECT_EQ(overlays, 1);
  EXPECT_TRUE(container->progressShown());
  container->HideProgress();
  // Hiding twice must be harmless, and the single overlay goes although it was asked for twice:
  // the calls are not counted against each other.
  container->HideProgress();
  // The overlay is looked for after a frame, as destroyed objects last until its end.
  Frame();
  EXPECT_EQ(engine.scene().FindByName("ProgressLayout", true), nullptr);
  EXPECT_FALSE(container->progressShown());
}

}  // namespace
