#include "app/core/ShownResult.hpp"

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"

namespace app {

namespace {

template <typename T>
void Read(const library::Bundle& bundle, const char* key, T& into) {
  if (const T* found = bundle.Find<T>(key)) into = *found;
}

}  // namespace

library::Bundle ShownResult::ToBundle() const {
  library::Bundle bundle;
  bundle.Set("tool", tool)
      .Set("text", text)
      .Set("term", term)
      .Set("speech", speech)
      .Set("speaksItself", speaksItself)
      .Set("wheel", wheel)
      .Set("value", value)
      .Set("min", min)
      .Set("max", max)
      .Set("place", place)
      .Set("count", count);
  return bundle;
}

ShownResult ShownResult::FromBundle(const library::Bundle& bundle) {
  ShownResult result;
  Read(bundle, "tool", result.tool);
  Read(bundle, "text", result.text);
  Read(bundle, "term", result.term);
  Read(bundle, "speech", result.speech);
  Read(bundle, "speaksItself", result.speaksItself);
  Read(bundle, "wheel", result.wheel);
  Read(bundle, "value", result.value);
  Read(bundle, "min", result.min);
  Read(bundle, "max", result.max);
  Read(bundle, "place", result.place);
  Read(bundle, "count", result.count);
  return result;
}

void ShownResult::Publish() const {
  library::Bundle bundle = ToBundle();
  library::Messenger::Broadcast(Messages::RESULT_SHOWN, bundle);
}

}  // namespace app
