#include "app/roulette/RouletteUtils.hpp"

#include "app/core/Context.hpp"
#include "app/core/SetupFile.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "app/roulette/RouletteVariants.hpp"
#include "engine/core/Engine.hpp"

namespace app {
namespace {

// Through the context's store when there is one; the engine's preferences are
// the same storage underneath, which serves tools run without a context.
std::int32_t ReadInt(const char* key) {
  if (const auto* store = Context::SimpleDataHandler()) return store->GetInt(key);
  return engine::Engine::Current().preferences().GetInt(key, 0);
}

void WriteInt(const char* key, std::int32_t value) {
  if (auto* store = Context::SimpleDataHandler()) {
    store->SetInt(key, value);
    return;
  }
  engine::Engine::Current().preferences().SetInt(key, value);
}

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
    live.SetRouletts(defaults.GetContent());
    SaveChanges(live);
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
