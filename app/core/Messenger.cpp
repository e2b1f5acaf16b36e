/*
 * Keeps two process-wide maps from message name to handler list, one for plain handlers and one
 * for those that take a bundle. The public overloads pick the map by handler type and share the
 * Add and Remove templates, while Broadcast goes through both. A name stays in a map only while it
 * has at least one handler, which is what HasEntry reports.
 */
#include "app/core/Messenger.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"

namespace app::library {
namespace {

// Built on the first call, so listeners can register even while other files' statics are still
// being initialized.
std::map<std::string, std::vector<Messenger::BroadcastHandler>>& BROADCAST_HANDLERS() {
  static std::map<std::string, std::vector<Messenger::BroadcastHandler>> handlers;
  return handlers;
}

std::map<std::string, std::vector<Messenger::BroadcastBundleHandler>>& BROADCAST_BUNDLE_HANDLERS() {
  static std::map<std::string, std::vector<Messenger::BroadcastBundleHandler>> handlers;
  return handlers;
}

// Duplicates are kept: a handler added twice runs twice per broadcast and needs two removals.
template <typename Map, typename H>
void Add(Map& map, const std::string& eventType, H handler) {
  map[eventType].push_back(std::move(handler));
}

// Takes out the last occurrence. Removing from a name with no entry is a
// caller's mistake; it is logged rather than thrown, so it cannot bring the app down.
template <typename Map, typename H>
void Remove(Map& map, const std::string& eventType, const H& handler) {
  auto entry = map.find(eventType);
  if (entry == map.end()) {
    engine::Log::Warning("[Messenger] RemoveListener: no handlers registered for '" + eventType + "'");
    return;
  }
  auto& list = entry->second;
  auto last = std::find(list.rbegin(), list.rend(), handler);
  if (last == list.rend()) return;
  // A reverse iterator's base() lies one past the element it denotes, hence the extra step:
  // removing A from {A, B, A} erases index 2.
  list.erase(std::next(last).base());
  if (list.empty()) map.erase(entry);
}

}  // namespace

// One mutable instance serves the broadcasts sent without a bundle, so anything a handler writes
// into it stays for later ones.
Bundle& Messenger::EmptyBundle() {
  static Bundle EMPTY_BUNDLE;
  return EMPTY_BUNDLE;
}

void Messenger::AddListener(const std::string& eventType, BroadcastHandler callback) {
  Add(BROADCAST_HANDLERS(), eventType, std::move(callback));
}
void Messenger::AddListener(const std::string& eventType, BroadcastBundleHandler callback) {
  Add(BROADCAST_BUNDLE_HANDLERS(), eventType, std::move(callback));
}
void Messenger::RemoveListener(const std::string& eventType, const BroadcastHandler& callback) {
  Remove(BROADCAST_HANDLERS(), eventType, callback);
}
void Messenger::RemoveListener(const std::string& eventType, const BroadcastBundleHandler& callback) {
  Remove(BROADCAST_BUNDLE_HANDLERS(), eventType, callback);
}

void Messenger::Broadcast(const std::string& eventType, Bundle* bundle) {
  if (auto plain = BROADCAST_HANDLERS().find(eventType); plain != BROADCAST_HANDLERS().end()) {
    // Handlers may add or remove listeners while running, and the copy keeps this loop valid. A
    // plain handler removed meanwhile is still called this time; one added waits for the next
    // broadcast.
    const std::vector<BroadcastHandler> snapshot = plain->second;
    for (const auto& handler : snapshot) handler.call_();
  }
  // Looked up only after the plain handlers have run, so bundle listeners they added or removed
  // already count.
  if (auto withBundle = BROADCAST_BUNDLE_HANDLERS().find(eventType); withBundle != BROADCAST_BUNDLE_HANDLERS().end()) {
    const std::vector<BroadcastBundleHandler> snapshot = withBundle->second;
    Bundle& payload = bundle ? *bundle : EmptyBundle();
    for (const auto& handler : snapshot) handler.call_(payload);
  }
}

std::size_t Messenger::PlainHandlerCount(const std::string& eventType) {
  auto it = BROADCAST_HANDLERS().find(eventType);
  return it == BROADCAST_HANDLERS().end() ? 0 : it->second.size();
}
std::size_t Messenger::BundleHandlerCount(const std::string& eventType) {
  auto it = BROADCAST_BUNDLE_HANDLERS().find(eventType);
  return it == BROADCAST_BUNDLE_HANDLERS().end() ? 0 : it->second.size();
}
bool Messenger::HasEntry(const std::string& eventType) {
  return BROADCAST_HANDLERS().count(eventType) != 0 || BROADCAST_BUNDLE_HANDLERS().count(eventType) != 0;
}

}  // namespace app::library
