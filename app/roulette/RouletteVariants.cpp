/*
 * Keeps an ordered list of wheels in which an id is nothing but a position, so erasing a wheel
 * moves every later id down by one. Lookups are lenient and clamp the id through ResolveId, while
 * deleting and renaming pass InRange, which logs a foreign id and refuses it. References handed
 * out point into the vector, so they must not be kept across a change of the list.
 */
#include "app/roulette/RouletteVariants.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace app {

int RouletteVariants::ResolveId(int id) const {
  // The empty case leaves first because clamp needs an upper bound not below the lower one. With
  // three wheels, id 7 gives 2 and id -4 gives 0.
  if (_variants.empty()) return -1;
  return std::clamp(id, 0, GetRouletteCount() - 1);
}

const RouletteSetup& RouletteVariants::GetRoulette(int id) const {
  const int resolved = ResolveId(id);
  if (resolved < 0) {
    engine::Log::Error("[RouletteVariants] GetRoulette(" + std::to_string(id) + ") on a set without wheels");
    // Reset on each such call, so changes a caller made to the detached wheel do not show up in
    // the next one.
    _detached = RouletteSetup();
    return _detached;
  }
  return _variants[static_cast<std::size_t>(resolved)];
}

RouletteSetup& RouletteVariants::GetRoulette(int id) {
  // Shares the const lookup; the cast only takes off the const added in this line, as the overload
  // runs on a non-const set.
  return const_cast<RouletteSetup&>(static_cast<const RouletteVariants&>(*this).GetRoulette(id));
}

int RouletteVariants::AddVariant() {
  _variants.emplace_back(kNewWheelName);
  return GetRouletteCount() - 1;
}

bool RouletteVariants::InRange(int id, const char* operation) const {
  if (id >= 0 && id < GetRouletteCount()) return true;
  engine::Log::Error(std::string("[RouletteVariants] ") + operation + ": no wheel at " + std::to_string(id) +
                     " (the set has " + std::to_string(_variants.size()) + ")");
  return false;
}

void RouletteVariants::DeleteVariant(int id) {
  if (InRange(id, "DeleteVariant")) _variants.erase(_variants.begin() + id);
}

void RouletteVariants::RenameVariant(const std::string& title, int id) {
  if (InRange(id, "RenameVariant")) _variants[static_cast<std::size_t>(id)].SetRouletteName(title);
}

void RouletteVariants::SetRouletts(const std::vector<RouletteSetup>& rouletts) {
  // Copy first: `rouletts` may be this set's own list.
  std::vector<RouletteSetup> copies = rouletts;
  _variants = std::move(copies);
}

bool RouletteVariants::ContainsTerm(const std::string& message) const {
  return std::any_of(_variants.begin(), _variants.end(), [&](const RouletteSetup& wheel) {
    return wheel.GetRouletteName() == message || wheel.ContainsTerm(message);
  });
}

}  // namespace app
