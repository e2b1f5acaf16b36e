#include "app/core/AnalyticsUtils.hpp"

#include "app/core/Context.hpp"
#include "app/core/SimpleDataHandler.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Ref.hpp"

namespace app {
namespace {

// Taken from the context on first use and kept; taken again only if the
// context it came from is gone (a new app instance in the same process).
engine::Ref<SimpleDataHandler>& Store() {
  static engine::Ref<SimpleDataHandler> store;
  return store;
}

}  // namespace

void AnalyticsUtils::Count(const std::string& key) {
  if (!Store()) Store() = Context::SimpleDataHandler();
  SimpleDataHandler* store = Store().get();
  if (!store) {
    engine::Log::Warning("[AnalyticsUtils] no preferences store; '" + key + "' not counted");
    return;
  }
  store->AppendLong(key, 1);
}

}  // namespace app
