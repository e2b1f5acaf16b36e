/*
 * Drives buttons, toggles, sliders, input fields and scroll views with simulated touches and keys,
 * and checks the events they send and the state they end in. Widgets are built on the fixture's
 * canvas, and their listeners write to counters or vectors that the test compares afterwards.
 * Touches are queued and reach the widgets when the next frame runs, so the place of each Frame()
 * call decides which touches share a frame. The slider, input field and scroll view tests have
 * fixtures of their own that build the widget and collect its events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "tests/unit/ui/UiFixture.hpp"

namespace {

using ::testing::ElementsAre;

class WidgetEventTest : public test::UiFixture {};

TEST_F(WidgetEventTest, ATapClicksAnInteractableButtonOnlyWhenReleasedOverIt) {
  engine::Button* button = MakeButton("Ok", {0, 0});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frame();
  // The button is 200 by 100 about the centre, so it reaches 100 to the sides and 50 up and down;
  // {400, 400} further on is well outside it and {10, 10} inside.
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  // Released outside: no click, even though the press began on it.
  Down({0, 0});
  Frame();
  MoveTo({400, 400});
  Frame();
  Up();
  Frame();
  EXPECT_EQ(clicks, 1);
  // A press and release inside one frame still clicks.
  Down({10, 10});
  // With no Frame() after Down(), both touches wait in the queue and are fed in one input phase,
  // before the UI step sees either of them.
  Up();
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetEventTest, ANonInteractableButtonTakesTheTapAndDoesNothing) {
  engine::Button* below = MakeButton("Below", {0, 0}, {400, 400});
  // Created later, so it lies on top of the larger button with the same centre.
  engine::Button* button = MakeButton("Off", {0, 0});
  button->SetInteractable(false);
  int clicks = 0, belowClicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  below->onClick.AddListener([&] { ++belowClicks; });
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(belowClicks, 0) << "a disabled button still covers what is under it";
  EXPECT_EQ(button->state(), engine::Selectable::State::Disabled);
}

TEST_F(WidgetEventTest, ATapOnCoveredButtonsReachesOnlyTheTopOne) {
  engine::Button* under = MakeButton("Under", {0, 0});
  engine::Button* over = MakeButton("Over", {50, 0});  // drawn later: on top
  std::vector<std::string> clicked;
  under->onClick.AddListener([&] { clicked.push_back("under"); });
  over->onClick.AddListener([&] { clicked.push_back("over"); });
  Frame();
  // "Under" spans x from -100 to 100 and "Over" from -50 to 150, so 20 is inside both and -80 is
  // left of the upper one.
  Tap({20, 0});    // where both are
  Tap({-80, 0});   // only the lower one
  EXPECT_THAT(clicked, ElementsAre("over", "under"));
}

TEST_F(WidgetEventTest, ListenersAddedAndRemovedDuringAClickDoNotDisturbIt) {
  engine::Button* button = MakeButton("Ok", {0, 0});
  std::vector<int> calls;
  // The first listener captures this by reference and reads it at click time, when it holds the id
  // assigned below; a copy would still be 0 and remove the wrong thing.
  engine::UiEvent<>::Id second = 0;
  button->onClick.AddListener([&] {
    calls.push_back(1);
    // The second listener is removed before its turn and the third is added in mid-click. Neither
    // runs in this click, so the one call recorded is 1.
    button->onClick.RemoveListener(second);
    button->onClick.AddListener([&] { calls.push_back(3); });
  });
  second = button->onClick.AddListener([&] { calls.push_back(2); });
  Frame();
  Tap({0, 0});
  EXPECT_THAT(calls, ElementsAre(1));
  // This has to drop the listener added during the click as well; if that one survived, the second
  // tap would append 3.
  button->onClick.RemoveAllListeners();
  Tap({0, 0});
  EXPECT_THAT(calls, ElementsAre(1));
}

TEST_F(WidgetEventTest, AButtonTintsWhilePressedAndWhenDisabled) {
  engine::Button* button = MakeButton("Ok", {0, 0});
  // With no fade the tint is at its target colour as soon as the state changes; otherwise the
  // checks would meet a blend of two colours.
  button->colors.fadeDuration = 0;
  auto* image = button->gameObject()->GetComponent<engine::Image>();
  Frame();
  Down({0, 0});
  Frame();
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  EXPECT_EQ(image->color(), engine::Color::White()) << "the tint leaves the graphic's own colour alone";
  Up();
  Frame();
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  button->SetInteractable(false);
  // No frame runs between the change and this check: the disabled tint is applied at once.
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

TEST_F(WidgetEventTest, TouchesOnSeeThroughPixelsPassToWhatIsBelow) {
  engine::Button* below = MakeButton("Below", {0, 0}, {400, 400});
  engine::Button* ring = MakeButton("Ring", {0, 0}, {400, 400});
  auto* image = ring->gameObject()->GetComponent<engine::Image>();
  // A touch counts as a hit where the sampled alpha reaches this threshold. The tap at x = -100
  // samples u = 0.25, alpha 1, and hits; the one at 100 samples u = 0.75, alpha 0.3, and falls
  // through to the button below.
  image->alphaHitTestMinimumThreshold = 0.4f;
  // Opaque only in its left half.
  image->SetAlphaSampler([](engine::Vector2 uv) { return uv.x < 0.5f ? 1.0f : 0.3f; });
  std::vector<std::string> clicked;
  below->onClick.AddListener([&] { clicked.push_back("below"); });
  ring->onClick.AddListener([&] { clicked.push_back("ring"); });
  Frame();
  Tap({-100, 0});
  Tap({100, 0});
  EXPECT_THAT(clicked, ElementsAre("ring", "below"));
}

TEST_F(WidgetEventTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
  engine::GameObject* groupObject = Box("Group", {0, 0}, {1000, 1000});
  auto* group = groupObject->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a tap lands on one
    // toggle.
    engine::GameObject* o = Box("Toggle" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200}, groupObject);
    o->AddComponent<engine::Image>();
    toggles.push_back(o->AddComponent<engine::Toggle>());
    toggles.back()->SetGroup(group);
  }
  std::vector<bool> changes;
  toggles[1]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Frame();
  Tap({0, 0});
  EXPECT_TRUE(toggles[1]->isOn());
  // The group refuses to let its last active toggle go off, so this tap sends no event either:
  // `changes` holds one true from the first tap and one false from the tap on the neighbour.
  Tap({0, 0});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->isOn());
  Tap({300, 0});
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_THAT(changes, ElementsAre(true, false));
  toggles[2]->SetInteractable(false);
  Tap({300, 0});
  EXPECT_TRUE(toggles[2]->isOn());
}

class SliderTest : public test::UiFixture {
 protected:
  // A track 1000 wide centred on the screen, values 0..10.
  engine::Slider* MakeSlider(bool whole) {
    // A width of 1000 for a range of 10 makes 100 units a step of one, with value 0 at x = -500
    // and 10 at x = 500.
    engine::GameObject* o = Box("Slider", {0, 0}, {1000, 80});
    o->AddComponent<engine::Image>();
    auto* slider = o->AddComponent<engine::Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(whole);
    // The fill has no size of its own; the slider stretches it by moving its anchors.
    engine::GameObject* fill = Box("Fill", {0, 0}, {0, 0}, o);
    // Keeps the fill from catching the touch in place of the track's image.
    fill->AddComponent<engine::Image>()->raycastTarget = false;
    slider->SetFillRect(Rect(fill));
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    return slider;
  }
  std::vector<float> values;
};

TEST_F(SliderTest, ADragSendsTheValuesUnderTheFinger) {
  engine::Slider* slider = MakeSlider(false);
  Frame();
  Drag({-500, 0}, {0, 0}, 4);  // from the left end to the middle in four moves
  // The press at the left end gives 0, which the slider already holds, so it sends nothing. The
  // moves end at -375, -250, -125 and 0.
  EXPECT_THAT(values, ElementsAre(0.0f + 1.25f, 2.5f, 3.75f, 5.0f));
  EXPECT_FLOAT_EQ(slider->value(), 5);
  // Value 5 in the range 0 to 10 puts the right anchor at half the track.
  EXPECT_FLOAT_EQ(Rect(slider->gameObject()->child(0))->anchorMax().x, 0.5f) << "the fill follows";
}

TEST_F(SliderTest, ATapJumpsAndWholeNumbersRoundAndDragsPastTheEndsClamp) {
  engine::Slider* slider = MakeSlider(true);
  Frame();
  Tap({240, 0});  // 7.4 of 10
  // (240 + 500) / 1000 * 10 = 7.4, rounded to 7.
  EXPECT_THAT(values, ElementsAre(7.0f));
  // The press gives 7 again and is silent. The first move, to x = 570, is already past the end and
  // clamps to 10; the second, to 900, clamps to the same value, so one event is sent for the whole
  // drag.
  Drag({240, 0}, {900, 0}, 2);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_THAT(values, ElementsAre(7.0f, 10.0f)) << "no event while the value stays";
  slider->SetInteractable(false);
  Tap({-400, 0});
  EXPECT_FLOAT_EQ(slider->value(), 10);
}

// Collects the events of the fields it makes in two lists, one for changes and one for finished
// edits. The lists belong to the fixture, so fields made in the same test share them.
class InputFieldTest : public test::UiFixture {
 protected:
  engine::InputField* MakeField(engine::InputField::ContentType type, int limit) {
    engine::GameObject* o = Box("Field", {0, 0}, {600, 100});
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    field->contentType = type;
    // A limit of 0 means no limit.
    field->characterLimit = limit;
    engine::GameObject* text = Box("Text", {0, 0}, {600, 100}, o);
    auto* t = text->AddComponent<engine::Text>();
    // The label covers the whole field, so it must let touches through to the field's image.
    t->raycastTarget = false;
    // The field writes its text into this component, which is how the test can compare what is
    // shown with what is held.
    field->SetTextComponent(t);
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    return field;
  }
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndAsksForTheKeyboard) {
  engine::InputField* field = MakeField(engine::InputField::ContentType::Standard, 0);
  Frame();
  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(engine.input().textInputWanted());
  // The string arrives as one piece of input and sends one change, not one for each character.
  Feed([](engine::Input& in) { in.AddText("Hé!"); });
  Frame();
  EXPECT_EQ(field->text(), "Hé!");
  EXPECT_EQ(field->textComponent()->text(), "Hé!");
  // The caret counts characters: "Hé!" is three, though é takes two bytes in UTF-8.
  EXPECT_EQ(field->caretPosition(), 3);
  // Key() leaves the release queued; it is fed with the press of the tap that follows.
  Key("backspace");
  EXPECT_EQ(field->text(), "Hé");
  // The field reaches 50 up from the centre, so 600 is far outside it.
  Tap({0, 600});  // elsewhere: the edit ends
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(engine.input().textInputWanted());
  EXPECT_THAT(ends, ElementsAre("Hé"));
  EXPECT_THAT(changes, ElementsAre("Hé!", "Hé"));
}

TEST_F(InputFieldTest, ACharacterLimitRefusesMore) {
  engine::InputField* field = MakeField(engine::InputField::ContentType::Standard, 5);
  field->ActivateInputField();
  field->Type("Roulette");
  // Typing past the limit keeps the part that fits, the first five letters, and sends a single
  // change for it.
  EXPECT_EQ(field->text(), "Roule");
  field->Type("x");
  EXPECT_EQ(field->text(), "Roule");
  EXPECT_THAT(changes, ElementsAre("Roule")) << "a refused key changes nothing";
  field->SetText("Приветствие");  // counted in characters, not bytes
  // Setting the text from code obeys the limit too. Five Cyrillic letters are ten bytes, so a
  // limit counted in bytes would cut after the second letter.
  EXPECT_EQ(field->text(), "Приве");
}

TEST_F(InputFieldTest, AnIntegerFieldTakesOneLeadingMinusAndDigitsOnly) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Characters are judged one at a time and bad ones dropped, not the whole string: "1.5e3" loses
  // the point and the e and becomes 153. A minus is kept at the very start alone, so "4-5" gives
  // 45 and "--7" gives -7.
  for (const Case& c : {Case{"12a3", "123"}, Case{"-45", "-45"}, Case{"4-5", "45"}, Case{"--7", "-7"},
                        Case{"abc", ""}, Case{"1.5e3", "153"}, Case{" 9 ", "9"}}) {
    // A new field for each case starts empty with the caret at 0, which the rule for the minus
    // depends on.
    engine::InputField* field = MakeField(engine::InputField::ContentType::IntegerNumber, 0);
    field->ActivateInputField();
    field->Type(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    engine.scene().Destroy(field->gameObject());
    Frame();
  }
  engine::InputField* field = MakeField(engine::InputField::ContentType::IntegerNumber, 0);
  field->ActivateInputField();
  field->Type("12");
  field->Type("-");  // the caret is at the end: no minus there
  EXPECT_EQ(field->text(), "12");
}

class ScrollRectTest : public test::UiFixture {
 protected:
  // A 600-high window over 2000-high content, anchored at the window's top.
  void SetUp() override {
    viewObject = Box("Scroll", {0, 0}, {800, 600});
    viewObject->AddComponent<engine::Image>();
    viewObject->AddComponent<engine::RectMask2D>();
    scroll = viewObject->AddComponent<engine::ScrollRect>();
    engine::GameObject* content = Box("Content", {0, 0}, {800, 2000}, viewObject);
    contentRect = Rect(content);
    // Anchored along the window's top edge with the pivot on the content's own top, so a position
    // of 0 shows the top and a positive y means scrolled down, up to 2000 - 600 = 1400.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // The size is counted from the anchors, which now span the window's width, so 0 is exactly as
    // wide as the window; the 800 given to Box() would be added to it.
    contentRect->SetSizeDelta({0, 2000});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRect);
    button = MakeButton("Row", {0, -100}, {800, 200}, content);
    button->onClick.AddListener([this] { ++clicks; });
    // Records the normalised vertical position, which is 1 at the top and falls towards 0 at the
    // bottom.
    scroll->onValueChanged.AddListener([this](engine::Vector2 p) { positions.push_back(p.y); });
    Frame();
  }
  engine::GameObject* viewObject = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* contentRect = nullptr;
  engine::Button* button = nullptr;
  int clicks = 0;
  std::vector<float> positions;
};

TEST_F(ScrollRectTest, ADragScrollsAndTakesTheClickFromTheRowUnderIt) {
  // Six moves of 50 each. The first turns the press into a drag and the other five scroll, 250 in
  // all. The finger stays down, so inertia can't blur the position checked next.
  Drag({0, 200}, {0, 500}, 6, false);
  // It follows the finger from where the drag began, one step past the press.
  EXPECT_NEAR(contentRect->anchoredPosition().y, 250, 1);
  Up();
  Frame();
  EXPECT_EQ(clicks, 0) << "dragging the list is no tap on its row";
  EXPECT_FALSE(positions.empty());
  // At 250 of 1400 the normalised position is about 0.82.
  EXPECT_LT(positions.back(), 1.0f);
}

TEST_F(ScrollRectTest, LetGoItGlidesOnAndSlowsDown) {
  Drag({0, 0}, {0, 300}, 3);  // a quick flick
  const float released = contentRect->anchoredPosition().y;
  Frames(10);
  const float later = contentRect->anchoredPosition().y;
  EXPECT_GT(later, released + 20) << "inertia carries it on";
  // Ten seconds at 60 frames a second. The check after it wants exactly 0, so the velocity has to
  // be set to rest at the end, not merely shrink towards it.
  Frames(600);
  EXPECT_EQ(scroll->velocity().y, 0) << "and it comes to rest";
}

TEST_F(ScrollRectTest, PulledPastTheTopItSpringsBack) {
  // Dragging down from the top pulls the content below its resting place, which makes its position
  // negative.
  Drag({0, 0}, {0, -400}, 4);
  EXPECT_LT(contentRect->anchoredPosition().y, 0);
  EXPECT_GT(contentRect->anchoredPosition().y, -400) << "the pull past the end is damped";
  // Two seconds are enough for the spring to bring the content back to within half a unit of the
  // top.
  Frames(120);
  EXPECT_NEAR(contentRect->anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollRectTest, TheWheelScrollsAndRowsOutsideTheWindowTakeNoTouches) {
  // Scroll() takes a screen point, hence At(), and the point must lie over the window. Five
  // notches down move the content 300 units, 60 a notch.
  Feed([](engine::Input& in) { in.Scroll(At({0, 0}), {0, -5}); });  // wheel down
  Frame();
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 300);
  // The row now sits above the window: a tap where it is drawn misses it.
  Tap({0, 400});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
