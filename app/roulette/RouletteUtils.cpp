#include "app/roulette/RouletteUtils.hpp"

#include "app/core/SetupFile.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"

namespace app {
namespace {

// The helpers are called with no component at hand; the engine's preferences
// are the store the app's SimpleDataHandler sits on, there with or without
// the app's context.
engine::Preferences& Preferences() { return engine::Engine::Current().preferences(); }
std::int32_t ReadInt(const char* key) { return Preferences().GetInt(key, 0); }
void WriteInt(const char* key, std::int32_t value) { Preferences().SetInt(key, value); }

}  // namespace

std::int32_t RouletteUtils::GetLastRouletteId() { return ReadInt(LAST_ROULETTE); }

void RouletteUtils::SetLastRouletteId(std::int32_t id) { WriteInt(LAST_ROULETTE, id); }

std::int32_t RouletteUtils::GetRouletteVisits() { return ReadInt(VISITS); }

void RouletteUtils::AppendRouletteVisits() { WriteInt(VISITS, 1); }

void RouletteUtils::SaveChanges(const RouletteVariants& setup) { SetupFile::Save(setup, kRoulettesFile); }

void RouletteUtils::LoadSetup(RouletteVariants& setup) { SetupFile::Load(setup, kRoulettesFile); }

void RouletteUtils::OpenRouletteSet(RouletteVariants& live, const RouletteVariants& defaults) {
  const bool loaded = SetupFile::Load(live, kRoulettesFile);
  if (GetRouletteVisits() == 0) {
    if (loaded) {
      // The preferences were lost (set aside as broken, or deleted), not the
      // wheels: seeding now would overwrite the user's own.
      engine::Log::Warning("[RouletteUtils] no visit is remembered but roulettes.txt is there; keeping its wheels");
    } else {
      live.SetRouletts(defaults.GetContent());
      SaveChanges(live);
    }
  } else if (!loaded && live.GetRouletteCount() == 0) {
    // The file is gone or was set aside: the wheels the app comes with, in
    // memory only, so nothing is written before the user changes something.
    live.SetRouletts(defaults.GetContent());
  }
  AppendRouletteVisits();
}

void RouletteUtils::RevertAll(RouletteVariants& live, const RouletteVariants& defaults) {
  live.SetRouletts(defaults.GetContent());
  SetLastRouletteId(0);
  SaveChanges(live);
}

}  // namespace app
