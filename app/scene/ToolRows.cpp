/*
 * Lists the tools of the bottom menu as rows of one table, each tying a GameDialog id to a menu
 * button, its two pictures, the names of its dialogs and a function that registers its templates.
 * AddAll passes the register functions as pointers and calls none of them itself; what they build
 * goes into the scene they are given.
 */
#include "app/scene/ToolRows.hpp"

#include "app/menu/ToolTable.hpp"
#include "app/scene/BallDialogTemplate.hpp"
#include "app/scene/BallObjectTemplates.hpp"
#include "app/scene/BallSettingsTemplate.hpp"
#include "app/scene/CoinDialogTemplate.hpp"
#include "app/scene/CoinSettingsTemplate.hpp"
#include "app/scene/FingerDialogTemplate.hpp"
#include "app/scene/RandomNumberTemplate.hpp"
#include "app/scene/RouletteDialogTemplate.hpp"
#include "app/scene/RouletteSettingsTemplate.hpp"
#include "engine/scene/Scene.hpp"

namespace app {
namespace {

// A row has room for a single register function, so the three ball templates are grouped behind
// this one.
void RegisterBall(engine::Scene& scene) {
  BallDialogTemplate::Register(scene);
  BallObjectTemplates::Register(scene);
  BallSettingsTemplate::Register(scene);
}

// The wheel with its sector, and the settings with the editor and the list of wheels.
void RegisterRoulette(engine::Scene& scene) {
  RouletteDialogTemplate::Register(scene);
  RouletteSettingsTemplate::Register(scene);
}

}  // namespace

// The order of the calls is the order of the buttons, so moving a row moves its button.
void ToolRows::AddAll(engine::Scene& scene, ToolTable& table) {
  // The ball's two dialog names are spelled out here, not taken from a template's constant, so the
  // compiler won't notice if they change elsewhere.
  table.Add(scene, {GameDialog::Ball, "_ballButton", "menu/ball.svg", "menu/ball_checked.svg", "BallManagerDialog",
                    "BallSettingsDialog", &RegisterBall});
  table.Add(scene, {GameDialog::Coin, "_coinButton", "menu/coin.svg", "menu/coin_checked.svg",
                    CoinDialogTemplate::kDialog, CoinSettingsTemplate::kDialog, &CoinDialogTemplate::RegisterTool});
  table.Add(scene, {GameDialog::Fingers, "_fingersButton", "menu/fingers.svg", "menu/fingers_checked.svg",
                    FingerDialogTemplate::kName, "", &FingerDialogTemplate::Register});
  table.Add(scene, {GameDialog::Roulette, "_rouletteButton", "menu/roulette.svg", "menu/roulette_checked.svg",
                    RouletteDialogTemplate::kDialog, RouletteSettingsTemplate::kDialog, &RegisterRoulette});
  table.Add(scene, {GameDialog::Random, "_randomButton", "menu/random.svg", "menu/random_checked.svg",
                    RandomNumberTemplate::kName, "", &RandomNumberTemplate::Register});
}

}  // namespace app
