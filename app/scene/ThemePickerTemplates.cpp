/*
 * Builds the card that shows one theme in a picker, and registers it under two names. Both
 * templates share one builder and differ only in the element type given to the view. The builder
 * creates the name, the picture and the action button and puts references to them into
 * BallSelectView, which also gets the catalogue and the two button sprites.
 */
#include "app/scene/ThemePickerTemplates.hpp"

#include "app/localisation/Term.hpp"
#include "app/scene/BallSettingsWidgets.hpp"
#include "app/scene/ThemeCatalogue.hpp"
#include "app/scene/UiBuilder.hpp"
#include "app/themes/BallSelectView.hpp"
#include "engine/i18n/Localize.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace app {
namespace {

using W = BallSettingsWidgets;

// Fits the ball settings' 640 x 440 card window with a margin.
constexpr engine::Vector2 kCardSize{600, 420};
const engine::Color kButtonText = engine::Color::Bytes(40, 30, 24);

// The parts are stacked closely in the 420 height: the picture ends at -95, the button starts at
// -98 and ends at -198, 12 above the card's edge. Making one of them larger means moving the
// others.
engine::GameObject* BuildCard(engine::Scene& scene, engine::GameObject* parent, BallSelectView::ElementType type) {
  UiBuilder ui(scene);
  W w(ui);
  engine::GameObject* root = ui.Rect(parent, "BallSelectView", {0.5f, 0.5f}, {0, 0}, kCardSize);
  w.Card(root, W::kField);
  auto* view = root->AddComponent<BallSelectView>();
  view->_type = type;
  view->_themesSetup = &ThemeCatalogue();
  view->_selectSprite = ThemePickerTemplates::kSelectSprite;
  view->_appliedSprite = ThemePickerTemplates::kAppliedSprite;

  engine::GameObject* name = ui.Rect(root, "_ballName", {0.5f, 0.5f}, {0, 160}, {560, 70});
  engine::Text* nameText = ui.Label(name, 46, W::kLight);
  nameText->raycastTarget = false;
  nameText->bestFit = true;
  nameText->minSize = 24;
  nameText->maxSize = 46;
  // Label makes plain text, so the localising component is added here, without a key. The theme's
  // name is not known while the card is built.
  view->_ballName = engine::Ref<engine::Localize>(name->AddComponent<engine::Localize>());

  engine::GameObject* picture = ui.Rect(root, "_ballImage", {0.5f, 0.5f}, {0, 10}, {210, 210});
  // Made without a sprite, since the card is not yet tied to a theme; the view gets the reference.
  engine::Image* image = ui.Image(picture, engine::Color::White());
  image->raycastTarget = false;
  view->_ballImage = engine::Ref<engine::Image>(image);

  engine::GameObject* action = ui.Rect(root, "_actionButton", {0.5f, 0.5f}, {0, -148}, {360, 100});
  // Unlike the picture and the texts, this image stays a target of taps, because it is the
  // button's surface.
  ui.Image(action, engine::Color::White(), ThemePickerTemplates::kSelectSprite);
  view->_actionButton = engine::Ref<engine::Button>(ui.Button(action));
  // Placed beside the tick or centred by the view, as the theme is applied or not.
  engine::GameObject* label = ui.Rect(action, "_actionLabel", {0.5f, 0.5f}, {BallSelectView::kLabelBesideTickX, 0},
                                      {BallSelectView::kLabelBesideTickWidth, 80});
  engine::Text* labelText = ui.TermLabel(label, Term("theme_apply"), 40, kButtonText);
  labelText->raycastTarget = false;
  labelText->bestFit = true;
  labelText->minSize = 22;
  labelText->maxSize = 40;
  // The component is looked up and not added, as TermLabel has already put one on the label.
  view->_actionLabel = engine::Ref<engine::Localize>(label->GetComponent<engine::Localize>());
  return root;
}

}  // namespace

void ThemePickerTemplates::Register(engine::Scene& scene) {
  // A registered builder takes only the scene and the parent, so each lambda supplies the element
  // type as the third argument.
  scene.templates().Register(kBallCard, [](engine::Scene& s, engine::GameObject* parent) {
    return BuildCard(s, parent, BallSelectView::ElementType::Settings);
  });
  scene.templates().Register(kCoinCard, [](engine::Scene& s, engine::GameObject* parent) {
    return BuildCard(s, parent, BallSelectView::ElementType::Coin);
  });
}

}  // namespace app
