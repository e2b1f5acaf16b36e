#include "app/ball/BallUtils.hpp"

#include "app/ball/BallAnswerSetup.hpp"
#include "app/core/Context.hpp"
#include "app/core/SetupFile.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "engine/core/Engine.hpp"

namespace app {

// Through the context's store when there is one; the engine's preferences are
// the same storage underneath, which serves tools run without a context.
std::int32_t BallUtils::GetBallVisits() {
  if (const auto* store = Context::SimpleDataHandler()) return store->GetInt(kVisitsKey);
  return engine::Engine::Current().preferences().GetInt(kVisitsKey, 0);
}

void BallUtils::AppendBallVisits() {
  if (auto* store = Context::SimpleDataHandler()) {
    store->SetInt(kVisitsKey, 1);
    return;
  }
  engine::Engine::Current().preferences().SetInt(kVisitsKey, 1);
}

void BallUtils::SaveChanges(const BallAnswerSetup& setup) { SetupFile::Save(setup, kAnswersFile); }

void BallUtils::LoadSetup(BallAnswerSetup& setup) { SetupFile::Load(setup, kAnswersFile); }

void BallUtils::OpenAnswerSet(BallAnswerSetup& live, const BallAnswerSetup& defaults) {
  if (GetBallVisits() != 0) {
    LoadSetup(live);
  } else {
    live.SetDefault(defaults.GetAnswersContent());
    SaveChanges(live);
  }
  AppendBallVisits();
}

}  // namespace app
