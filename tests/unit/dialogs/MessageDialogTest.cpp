/*
 * Checks the message dialogs and toasts that the container makes from text keys, on a canvas the
 * fixture adds after loading. Handlers made by Note write their label to journal, so the number
 * and order of the answers can be compared as one list. A test shows a dialog, runs a frame before
 * it taps, then invokes a button's onClick and looks at the journal and at what is still visible.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/dialogs/DialogsContainer.hpp"
#include "app/dialogs/ThreeButtonDialog.hpp"
#include "app/dialogs/Toast.hpp"
#include "app/localisation/LocalizedText.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/AppFixture.hpp"
#include "tests/unit/storage/LogSpy.hpp"

namespace {

using app::ActionHandler;
using ::testing::ElementsAre;

class MessageDialogTest : public test::AppFixture {
 protected:
  void SetUp() override {
    LoadMain();
    engine::GameObject* canvas = engine.scene().CreateObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine.scene().CreateObject<engine::RectTransform>("Dialogs", canvas)->SetTag("UiParentRect");
    container = engine.scene().CreateObject<engine::RectTransform>("MainScreen", canvas)->AddComponent<app::DialogsContainer>();
  }
  // The handler holds the pointer and not a copy of the text, so pass a literal or something that
  // outlives the handler.
  ActionHandler Note(const char* what) {
    return ActionHandler::Keyed(what, [this, what] { journal.push_back(what); });
  }
  bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }

  app::DialogsContainer* container = nullptr;
  std::vector<std::string> journal;
};

TEST_F(MessageDialogTest, AOneButtonDialogShowsOnlyTheNeutralAnswerAndClosesOnIt) {
  app::ThreeButtonDialog* dialog = container->ShowOneButtonDialog("dialog_close", "dialog_ok", Note("neutral"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Shown(dialog->_positiveButton));
  EXPECT_FALSE(Shown(dialog->_negativeButton));
  EXPECT_TRUE(Shown(dialog->_neutralButton));
  // The title argument is a key that is looked up: dialog_close comes out as "Close".
  EXPECT_EQ(dialog->_txtTitle->gameObject()->GetComponent<engine::Text>()->text(), "Close");
  Frames(1);
  // Made after the dialog is shown, so that the expected line can only come from the tap.
  engine_test::LogSpy log;
  dialog->_neutralButton->onClick.Invoke();
  EXPECT_THAT(journal, ElementsAre("neutral"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "[CommonDialogController] OnNeutralClicked"));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(container->HasActiveDialog());
}

TEST_F(MessageDialogTest, TwoButtonsCloseOnThePositiveAnswerEvenWithoutHandlersAndRunDuplicatesTwice) {
  app::ThreeButtonDialog* empty = container->ShowTwoButtonsDialog("a", "b", ActionHandler(), ActionHandler());
  EXPECT_FALSE(Shown(empty->_neutralButton));
  Frames(1);
  empty->_positiveButton->onClick.Invoke();
  EXPECT_FALSE(empty->Visible());

  int hidden = 0;
  // This form takes a separator and a list of keys for the message: each key is looked up first,
  // then the texts are joined, giving "Yes, No".
  app::ThreeButtonDialog* twice = container->ShowTwoButtonsDialog(
      "a", ", ", std::vector<std::string>{"dialog_yes", "dialog_no"}, Note("yes"), Note("no"),
      app::DialogHandler::Keyed(&hidden, [&](engine::GameObject*) { ++hidden; }));
  // Joins the handler passed in above rather than replacing it, so one tap writes "no" twice while
  // the hidden handler still runs once.
  twice->AddNegativeHandler(Note("no"));
  EXPECT_EQ(twice->_txtMessage->gameObject()->GetComponent<engine::Text>()->text(), "Yes, No");
  Frames(1);
  twice->_negativeButton->onClick.Invoke();
  EXPECT_THAT(journal, ElementsAre("no", "no"));
  EXPECT_EQ(hidden, 1);
}

TEST_F(MessageDialogTest, ANewerToastReplacesTheOlderAndEachLastsTwoSeconds) {
  engine::Ref<app::Toast> first(container->ShowToast("dialog_ok"));
  // One second, half a toast's life, so the first one can only be gone below because the second
  // replaced it.
  Frames(60);
  engine::Ref<app::Toast> second(container->ShowToast("dialog_yes", "7"));
  Frames(1);
  EXPECT_FALSE(first.get()) << "gone when the second showed";
  ASSERT_TRUE(second.get());
  Frames(110);
  EXPECT_TRUE(second.get()) << "still there after 1.85 s";
  // The second toast has now had 1 + 110 + 10 = 121 frames, just over two seconds at 60 a second.
  Frames(10);
  EXPECT_FALSE(second.get()) << "gone after 2 s";
}

}  // namespace
