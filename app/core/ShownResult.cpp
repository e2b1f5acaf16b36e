/*
 * Turns a result into a keyed bundle and back, and broadcasts the bundle form. The fields shared
 * with history get their keys from ForEachKeptField; the other five are spelled out in both
 * ToBundle and FromBundle, so a key changed in one must be changed in the other.
 */
#include "app/core/ShownResult.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"

namespace app {

namespace {

// Leaves the target untouched when nothing is found, which is how FromBundle keeps the member
// defaults. T is deduced from the member, so changing a member's type also changes the type looked
// up.
template <typename T>
void Read(const library::Bundle& bundle, const char* key, T& into) {
  if (const T* found = bundle.Find<T>(key)) into = *found;
}

}  // namespace

library::Bundle ShownResult::ToBundle() const {
  library::Bundle bundle;
  bundle.Set("tool", tool).Set("term", term).Set("speech", speech).Set("speaksItself", speaksItself).Set("value", value);
  ForEachKeptField(*this, [&bundle](const char* key, const auto& field) { bundle.Set(key, field); });
  return bundle;
}

ShownResult ShownResult::FromBundle(const library::Bundle& bundle) {
  ShownResult result;
  const auto read = [&bundle](const char* key, auto& into) { Read(bundle, key, into); };
  read("tool", result.tool);
  read("term", result.term);
  read("speech", result.speech);
  read("speaksItself", result.speaksItself);
  read("value", result.value);
  ForEachKeptField(result, read);
  return result;
}

void ShownResult::Publish() const {
  library::Bundle bundle = ToBundle();
  library::Messenger::Broadcast(Messages::RESULT_SHOWN, bundle);
}

}  // namespace app
