#include "app/ball/BallUtils.hpp"

#include "app/ball/BallAnswerSetup.hpp"
#include "app/core/SetupFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"

namespace app {
namespace {

// The helpers are called with no component at hand; the engine's preferences
// are the store the app's SimpleDataHandler sits on, and they are there with
// or without the app's context.
engine::Preferences& Preferences() { return engine::Engine::Current().preferences(); }

}  // namespace

std::int32_t BallUtils::GetBallVisits() { return Preferences().GetInt(kVisitsKey, 0); }

void BallUtils::AppendBallVisits() { Preferences().SetInt(kVisitsKey, 1); }

void BallUtils::SaveChanges(const BallAnswerSetup& setup) { SetupFile::Save(setup, kAnswersFile); }

void BallUtils::LoadSetup(BallAnswerSetup& setup) { SetupFile::Load(setup, kAnswersFile); }

void BallUtils::OpenAnswerSet(BallAnswerSetup& live, const BallAnswerSetup& defaults) {
  if (GetBallVisits() != 0) {
    LoadSetup(live);
  } else if (SetupFile::Load(live, kAnswersFile)) {
    // The preferences were lost (set aside as broken, or deleted), not the
    // answers: seeding now would overwrite the user's own list.
    engine::Log::Warning("[BallUtils] no visit is remembered but answers.txt is there; keeping its answers");
  } else {
    live.SetDefault(defaults.GetAnswersContent());
    SaveChanges(live);
  }
  AppendBallVisits();
}

}  // namespace app
