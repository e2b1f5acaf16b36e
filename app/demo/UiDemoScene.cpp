/*
 * Builds the widget screen entirely in code. Small helpers create an object under a parent, size
 * it and attach its widgets, and Build calls them from the top of a 1080 by 1920 page downwards at
 * fixed offsets. The listeners report through one closure that writes to the status text, so that
 * text has to exist before the first widget is wired. The long list takes blank rows from two
 * factories and their wording from an adapter, which sits in a component on the same object as the
 * list.
 */
#include "app/demo/UiDemoScene.hpp"

#include <memory>
#include <string>

#include "app/view/OptimizedTypedListView.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Also the colour of typed text in the light input fields, so a change here shows in both places.
const Color kBackground = Color::Bytes(24, 26, 44);
const Color kPanel = Color::Bytes(44, 48, 78);
const Color kAccent = Color::Bytes(255, 176, 59);
const Color kButton = Color::Bytes(72, 132, 235);
const Color kLight = Color::Bytes(236, 238, 248);
const Color kMuted = Color::Bytes(150, 156, 190);

// Null for an object with a plain transform. The callers here use the result unchecked, which
// holds because they pass objects made with CreateObject<RectTransform>.
RectTransform* RectOf(GameObject* o) { return dynamic_cast<RectTransform*>(o->transform()); }

// A rect hanging from the top centre of its parent: `top` is the distance of
// its top edge below the parent's top, x its centre's offset.
GameObject* Place(engine::Scene& scene, const std::string& name, GameObject* parent, float x, float top, float w,
                  float h) {
  GameObject* o = scene.CreateObject<RectTransform>(name, parent);
  RectTransform* r = RectOf(o);
  // Both anchors share one point, so the size delta below is the plain width and height.
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  r->SetSizeDelta({w, h});
  // The position is that of the centre and y grows upwards: top 250 with height 120 gives y =
  // -310, so the rect reaches from 250 to 370 below the parent's top.
  r->SetAnchoredPosition({x, -top - h * 0.5f});
  return o;
}

// The text covers its whole parent, so the anchor aligns it within the parent's rect.
engine::Text* AddText(engine::Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                      int size, Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  GameObject* o = scene.CreateObject<RectTransform>(name, parent);
  RectOf(o)->StretchToParent();
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(text);
  t->fontSize = size;
  t->SetColor(color);
  t->alignment = anchor;
  // Touches on the letters must reach the widget underneath, not stop at its label.
  t->raycastTarget = false;
  return t;
}

// Returns the image so that callers can adjust it further, as they do for decoration by clearing
// raycastTarget.
engine::Image* Fill(GameObject* o, Color color) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// The height is fixed at 120, so buttons placed at 250 end at 370, 30 above the first row of
// toggles at 400.
engine::Button* MakeButton(engine::Scene& scene, const std::string& name, GameObject* parent, float x, float top,
                           float w, const std::string& label) {
  GameObject* o = Place(scene, name, parent, x, top, w, 120);
  Fill(o, kButton);
  auto* button = o->AddComponent<engine::Button>();
  AddText(scene, o, "Label", label, 44, kLight);
  return button;
}

// The background of the whole row is the touch area; box, checkmark and label are passive
// children. A null group leaves the toggle independent of the others.
engine::Toggle* MakeToggle(engine::Scene& scene, const std::string& name, GameObject* parent, float x, float top,
                           const std::string& label, engine::ToggleGroup* group) {
  GameObject* o = Place(scene, name, parent, x, top, 440, 110);
  Fill(o, kPanel);
  auto* toggle = o->AddComponent<engine::Toggle>();
  GameObject* box = scene.CreateObject<RectTransform>("Box", o);
  RectOf(box)->SetAnchors({0, 0.5f}, {0, 0.5f});
  RectOf(box)->SetSizeDelta({70, 70});
  // Measured from the left edge to the box's centre: a width of 70 around 60 covers 25 to 95.
  RectOf(box)->SetAnchoredPosition({60, 0});
  Fill(box, kLight)->raycastTarget = false;
  GameObject* check = scene.CreateObject<RectTransform>("Checkmark", box);
  RectOf(check)->StretchToParent();
  // On a stretched rect a negative delta is an inset, here 10 on each side, so the mark is 50 by
  // 50 inside the box.
  RectOf(check)->SetSizeDelta({-20, -20});
  Fill(check, kAccent)->raycastTarget = false;
  GameObject* text = scene.CreateObject<RectTransform>("Label", o);
  RectOf(text)->StretchToParent();
  // The label is 440 - 130 = 310 wide and its centre moves 55 to the right, so it runs from 120 to
  // 430, clear of the box that ends at 95.
  RectOf(text)->SetSizeDelta({-130, 0});
  RectOf(text)->SetAnchoredPosition({55, 0});
  auto* t = text->AddComponent<engine::Text>();
  t->SetText(label);
  t->fontSize = 40;
  t->SetColor(kLight);
  t->alignment = engine::TextAnchor::MiddleLeft;
  t->raycastTarget = false;
  // The checkmark alone follows the state; the box stays visible when the toggle is off.
  toggle->SetGraphic(check->GetComponent<engine::Image>());
  if (group) toggle->SetGroup(group);
  return toggle;
}

// Hint and typed text are two separate labels with the same inset of 20 on each side, so the text
// starts exactly where the hint stood.
engine::InputField* MakeField(engine::Scene& scene, const std::string& name, GameObject* parent, float x, float top,
                              const std::string& placeholder) {
  GameObject* o = Place(scene, name, parent, x, top, 440, 110);
  Fill(o, kLight);
  auto* field = o->AddComponent<engine::InputField>();
  GameObject* hint = scene.CreateObject<RectTransform>("Placeholder", o);
  RectOf(hint)->StretchToParent();
  RectOf(hint)->SetSizeDelta({-40, 0});
  auto* h = hint->AddComponent<engine::Text>();
  h->SetText(placeholder);
  h->fontSize = 40;
  h->SetColor(kMuted);
  h->alignment = engine::TextAnchor::MiddleLeft;
  h->raycastTarget = false;
  GameObject* text = scene.CreateObject<RectTransform>("Text", o);
  RectOf(text)->StretchToParent();
  RectOf(text)->SetSizeDelta({-40, 0});
  auto* t = text->AddComponent<engine::Text>();
  t->fontSize = 40;
  t->SetColor(kBackground);
  t->alignment = engine::TextAnchor::MiddleLeft;
  t->raycastTarget = false;
  field->SetTextComponent(t);
  field->SetPlaceholder(h);
  return field;
}

// Rows of the long list: every fifth a taller header.
class LongListAdapter : public OptimizedTypedListView::IListAdapter {
 public:
  int GetItemsCount() override { return UiDemoScene::kLongListItems; }
  // The number is an index into the samples given to SetItemSamples in Build: 0 is an item, 1 a
  // header. Positions 0, 5, 10 and so on are headers.
  int GetViewTypeNumber(int position) override { return position % 5 == 0 ? 1 : 0; }
  // Sets all that depends on the position, since the factories make rows with an empty label.
  // Headers count from one: position 10 becomes "Section 3", position 11 "Item 11".
  void SetupView(int position, int type, GameObject* view) override {
    view->SetName("ListItem[" + std::to_string(position) + "]");
    if (auto* label = view->GetComponentInChildren<engine::Text>(true))
      label->SetText(type == 1 ? "Section " + std::to_string(position / 5 + 1) : "Item " + std::to_string(position));
  }
};

// Keeps the adapter alive exactly as long as the list's object.
class LongListOwner : public engine::Component {
 public:
  LongListAdapter adapter;
};

// Makes one blank row for the long list; the adapter's SetupView fills in the label.
GameObject* ListRow(engine::Scene& scene, GameObject* parent, float height, Color color, int fontSize) {
  GameObject* o = scene.CreateObject<RectTransform>("ListItem", parent);
  RectTransform* r = RectOf(o);
  r->SetAnchors({0.5f, 1}, {0.5f, 1});
  // The row is 8 shorter than its slot, which leaves the gap between neighbours: a slot of 90
  // shows 82.
  r->SetSizeDelta({480, height - 8});
  Fill(o, color);
  AddText(scene, o, "Label", "", fontSize, kLight);
  return o;
}

// Makes a clipped viewport with an empty content object inside. Returns the viewport and writes
// the other two results through the out pointers, which must not be null.
GameObject* ScrollWindow(engine::Scene& scene, const std::string& name, GameObject* parent, float x, float top,
                         float w, float h, engine::ScrollRect** scrollOut, GameObject** contentOut) {
  GameObject* o = Place(scene, name, parent, x, top, w, h);
  Fill(o, kPanel);
  o->AddComponent<engine::RectMask2D>();
  auto* scroll = o->AddComponent<engine::ScrollRect>();
  GameObject* content = scene.CreateObject<RectTransform>("Content", o);
  RectTransform* c = RectOf(content);
  // Anchored along the top edge with the pivot at the top, so the content keeps the window's width
  // and grows downwards when its height changes.
  c->SetAnchors({0, 1}, {1, 1});
  c->SetPivot({0.5f, 1});
  // The height is only a starting value; in the rows area the size fitter replaces it.
  c->SetSizeDelta({0, h});
  c->SetAnchoredPosition({0, 0});
  scroll->SetContent(c);
  *scrollOut = scroll;
  *contentOut = content;
  return o;
}

}  // namespace

void UiDemoScene::Build(engine::Scene& scene) {
  engine::Scene::BuildScope build(scene);
  GameObject* root = scene.CreateObject<RectTransform>("UiDemoScene");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // Expand keeps the canvas at least as large as the reference in both directions, so the fixed
  // page fits on other aspect ratios too.
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

  // Stretched over the canvas rather than the page, so it also covers what lies outside 1080 by
  // 1920. Created first, it is drawn behind the rest.
  GameObject* background = scene.CreateObject<RectTransform>("Background", root);
  RectOf(background)->StretchToParent();
  Fill(background, kBackground)->raycastTarget = false;

  GameObject* page = Place(scene, "Page", root, 0, 0, 1080, 1920);
  GameObject* title = Place(scene, "_title", page, 0, 40, 1000, 100);
  AddText(scene, title, "Text", "Orbalis widgets", 72, kAccent);
  GameObject* status = Place(scene, "_status", page, 0, 150, 1000, 70);
  engine::Text* statusText = AddText(scene, status, "Text", "Tap something", 40, kMuted);
  // Captures the pointer by value, so the copies kept by the listeners still work after Build has
  // returned.
  const auto say = [statusText](const std::string& s) { statusText->SetText(s); };

  engine::Button* ok = MakeButton(scene, "_okButton", page, -250, 250, 440, "Press me");
  // The count lives on the heap because it must outlast Build and be shared by all copies of the
  // listener.
  auto pressCount = std::make_shared<int>(0);
  ok->onClick.AddListener([say, pressCount] { say("Pressed " + std::to_string(++*pressCount) + " times"); });
  engine::Button* off = MakeButton(scene, "_disabledButton", page, 250, 250, 440, "Disabled");
  off->SetInteractable(false);
  // Connected on purpose: a click that got through would show up in the status line.
  off->onClick.AddListener([say] { say("The disabled button clicked!"); });

  // Carries only the group; the toggles themselves are placed on the page.
  GameObject* modes = scene.CreateObject<RectTransform>("_modes", page);
  auto* group = modes->AddComponent<engine::ToggleGroup>();
  engine::Toggle* touch = MakeToggle(scene, "_touchToggle", page, -250, 400, "Touch", group);
  engine::Toggle* shake = MakeToggle(scene, "_shakeToggle", page, 250, 400, "Shake", group);
  // Switched on before the listeners are added, so the status line keeps its opening text.
  touch->SetIsOn(true);
  // Choosing one mode switches the other off. Reporting only the switch to on keeps the off event
  // from overwriting the new mode.
  touch->onValueChanged.AddListener([say](bool on) {
    if (on) say("Mode: touch");
  });
  shake->onValueChanged.AddListener([say](bool on) {
    if (on) say("Mode: shake");
  });
  engine::Toggle* sound = MakeToggle(scene, "_soundToggle", page, -250, 530, "Sound", nullptr);
  sound->onValueChanged.AddListener([say](bool on) { say(on ? "Sound on" : "Sound off"); });

  // The volume slider drives the radial fill beside it.
  GameObject* sliderObject = Place(scene, "_volumeSlider", page, -130, 690, 680, 60);
  Fill(sliderObject, kPanel);
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  GameObject* fillArea = scene.CreateObject<RectTransform>("Fill Area", sliderObject);
  RectOf(fillArea)->StretchToParent();
  GameObject* fill = scene.CreateObject<RectTransform>("Fill", fillArea);
  RectOf(fill)->StretchToParent();
  Fill(fill, kAccent)->raycastTarget = false;
  GameObject* handleArea = scene.CreateObject<RectTransform>("Handle Slide Area", sliderObject);
  RectOf(handleArea)->StretchToParent();
  GameObject* handle = scene.CreateObject<RectTransform>("Handle", handleArea);
  RectOf(handle)->SetSizeDelta({40, 40});
  Fill(handle, kLight)->raycastTarget = false;
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  slider->SetFillRect(RectOf(fill));
  slider->SetHandleRect(RectOf(handle));
  // Centred on the same height as the slider: 640 + 80 and 690 + 30 both give 720.
  GameObject* dial = Place(scene, "_radialImage", page, 380, 640, 160, 160);
  auto* radial = Fill(dial, kAccent);
  radial->SetSprite("render-demo/star.svg");
  radial->type = engine::Image::Type::Filled;
  radial->fillOrigin = engine::Image::Origin360::Top;
  radial->fillClockwise = true;
  radial->raycastTarget = false;
  // The slider runs from 0 to 100 in whole steps while the fill amount runs from 0 to 1, so 35
  // becomes 0.35.
  slider->onValueChanged.AddListener([say, radial](float v) {
    radial->SetFillAmount(v / 100);
    say("Volume " + std::to_string(static_cast<int>(v)));
  });
  // No event is sent, which leaves the status text alone, so the radial fill has to be set to the
  // matching 0.35 by hand.
  slider->SetValueWithoutNotify(35);
  radial->SetFillAmount(0.35f);

  engine::InputField* name = MakeField(scene, "_nameField", page, -250, 830, "Your name");
  name->characterLimit = 12;
  // An empty field is greeted as "nobody".
  name->onEndEdit.AddListener([say](const std::string& s) { say("Hello, " + (s.empty() ? "nobody" : s)); });
  engine::InputField* count = MakeField(scene, "_countField", page, 250, 830, "A number");
  count->contentType = engine::InputField::ContentType::IntegerNumber;
  count->characterLimit = 6;
  count->onEndEdit.AddListener([say](const std::string& s) { say("Number " + (s.empty() ? "none" : s)); });

  // Fills the place to the right of the sound toggle, with the same top and size.
  GameObject* sliced = Place(scene, "_slicedImage", page, 250, 530, 440, 110);
  auto* slicedImage = Fill(sliced, kPanel);
  slicedImage->type = engine::Image::Type::Sliced;
  slicedImage->borderLeft = slicedImage->borderRight = slicedImage->borderTop = slicedImage->borderBottom = 20;
  AddText(scene, sliced, "Text", "Sliced panel", 40, kMuted);

  // A scroll area of rows laid out by a vertical group that its content fits.
  engine::ScrollRect* rowsScroll = nullptr;
  GameObject* rowsContent = nullptr;
  ScrollWindow(scene, "_scrollArea", page, -260, 990, 500, 860, &rowsScroll, &rowsContent);
  auto* layout = rowsContent->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {16, 16, 16, 16};
  layout->spacing = 12;
  layout->childControlWidth = true;
  // Rows keep the height of 110 they are given below, while their width comes from the group.
  layout->childControlHeight = false;
  layout->childForceExpandHeight = false;
  // The content takes the height the group asks for: 12 rows of 110, 11 gaps of 12 and 32 of
  // padding make 1484, so 624 lie outside the window of 860.
  auto* fitter = rowsContent->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 12; ++i) {
    GameObject* row = scene.CreateObject<RectTransform>("Row[" + std::to_string(i) + "]", rowsContent);
    // The width of 0 is a placeholder that the layout group overrides.
    RectOf(row)->SetSizeDelta({0, 110});
    Fill(row, i % 2 ? kButton : Color::Bytes(90, 110, 200));
    auto* button = row->AddComponent<engine::Button>();
    AddText(scene, row, "Label", "Row " + std::to_string(i + 1), 40, kLight);
    button->onClick.AddListener([say, i] { say("Row " + std::to_string(i + 1) + " tapped"); });
  }

  // The long list: 10,000 items, views only for the window.
  engine::ScrollRect* listScroll = nullptr;
  GameObject* listContent = nullptr;
  ScrollWindow(scene, "_longList", page, 260, 990, 500, 860, &listScroll, &listContent);
  // On the same object as the list, so the adapter that the list points to goes away together with
  // it.
  auto* owner = listContent->AddComponent<LongListOwner>();
  auto* list = listContent->AddComponent<OptimizedTypedListView>();
  const auto item = [](engine::Scene& s, GameObject* parent) { return ListRow(s, parent, 90, kButton, 36); };
  const auto header = [](engine::Scene& s, GameObject* parent) {
    return ListRow(s, parent, 140, Color::Bytes(200, 120, 40), 44);
  };
  // The order must match GetViewTypeNumber, and the heights must match those passed to ListRow.
  // With 2,000 headers and 8,000 items the slots add up to 1,000,000 units.
  list->SetItemSamples({{item, {480, 90}}, {header, {480, 140}}});
  list->SetScrollRect(listScroll);
  // Comes last, once the list has its samples and its scroll area.
  list->SetAdapter(&owner->adapter);
}

}  // namespace app
