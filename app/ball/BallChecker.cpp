#include "app/ball/BallChecker.hpp"

#include <utility>

#include "app/ball/BallManagerDialog.hpp"
#include "app/ball/BallObject.hpp"
#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/themes/ThemeUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SizedArt.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace app {
namespace {

constexpr PurchaseName kDefaultTheme = PurchaseName::Ball_Regular;

}  // namespace

void BallChecker::Awake() {
  CheckTheme();
  _initialized = true;
  awokeJustNow_ = true;
}

void BallChecker::OnEnable() {
  library::Messenger::AddListener(Messages::THEME_CHANGED, this, &BallChecker::CheckTheme);
  subscribed_ = true;
  // The enable that directly follows coming to life has nothing to catch up:
  // a second ball there would initialise the dialog twice.
  if (_initialized && !std::exchange(awokeJustNow_, false)) CheckTheme();
}

void BallChecker::OnDisable() {
  if (!subscribed_) return;
  library::Messenger::RemoveListener(Messages::THEME_CHANGED, this, &BallChecker::CheckTheme);
  subscribed_ = false;
}

const BallChecker::Ball* BallChecker::FindEntry(PurchaseName theme) {
  for (const Ball& ball : _balls)
    if (ball.Type == theme) return &ball;
  // A theme without a ball must not leave the tool empty: show the default one.
  for (const Ball& ball : _balls) {
    if (ball.Type != kDefaultTheme) continue;
    if (!fallbackLogged_)
      engine::Log::Warning("[BallChecker] no ball for " + ToName(theme) + ", showing " + ToName(kDefaultTheme));
    fallbackLogged_ = true;
    return &ball;
  }
  if (!fallbackLogged_) engine::Log::Error("[BallChecker] no ball for " + ToName(theme) + " nor the default theme");
  fallbackLogged_ = true;
  return nullptr;
}

void BallChecker::CheckTheme() {
  if (engine::GameObject* old = _curPrefab.get()) {
    // Destroying waits for the frame's end; hidden now, the old ball neither
    // draws nor takes a tap meanwhile, and its art (its own and the copies
    // drawn at its size) goes before the new ball's is made, not after.
    old->SetActive(false);
    scene().Destroy(old);
    if (auto* parts = old->GetComponent<BallObject>()) parts->LetGoOfArt();
    engine().Subsystem<engine::Renderer>().sizedArt().LetGoOfUndrawn();
  }
  _curPrefab = {};

  const Ball* entry = FindEntry(ThemeUtils::GetCurrentTheme());
  if (!entry) return;
  engine::GameObject* ball = scene().Instantiate(entry->Prefab, nullptr);
  if (!ball) return;
  _curPrefab = engine::Ref<engine::GameObject>(ball);

  auto* parts = ball->GetComponent<BallObject>();
  if (!parts) return engine::Log::Error("[BallChecker] the ball template '" + entry->Prefab + "' has no BallObject");
  auto* dialog = gameObject()->GetComponentInParent<BallManagerDialog>();
  if (!dialog) return engine::Log::Error("[BallChecker] no ball dialog above the checker");
  parts->SetParent(*dialog);
}

}  // namespace app
