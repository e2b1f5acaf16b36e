/*
 * Listens for shown results and keeps them as records in the preferences, one list per tool. A
 * message goes from OnResultShown through HistoryEntry::Of to Remember, which appends it; Load
 * turns the records back into entries. The static methods take the preferences as an argument, so
 * a list can be read or cleared without an instance of this component.
 */
#include "app/history/ResultHistory.hpp"

#include <ctime>

#include "app/core/Messages.hpp"
#include "app/core/Messenger.hpp"
#include "app/core/ShownResult.hpp"
#include "engine/base/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/storage/Preferences.hpp"

namespace app {

namespace {

std::string ListOf(const std::string& tool) { return "history." + tool; }

}  // namespace

std::vector<HistoryEntry> ResultHistory::Load(const engine::Preferences& preferences, const std::string& tool) {
  std::vector<HistoryEntry> entries;
  const auto records = preferences.Records(ListOf(tool));
  entries.reserve(records.size());
  // Remember appends, so the newest record is last and the walk runs backwards.
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    if (auto entry = HistoryEntry::FromRecord(tool, *record)) {
      entries.push_back(std::move(*entry));
    } else {
      engine::Log::Warning("[History] skipped an unreadable " + tool + " result");
    }
  }
  return entries;
}

void ResultHistory::Clear(engine::Preferences& preferences, const std::string& tool) {
  preferences.ClearRecords(ListOf(tool));
}

void ResultHistory::Remember(engine::Preferences& preferences, const HistoryEntry& entry) {
  preferences.AppendRecord(ListOf(entry.tool), entry.ToRecord(), kKeep);
}

void ResultHistory::OnEnable() {
  library::Messenger::AddListener(Messages::RESULT_SHOWN, this, &ResultHistory::OnResultShown);
}

void ResultHistory::OnDisable() {
  library::Messenger::RemoveListener(Messages::RESULT_SHOWN, this, &ResultHistory::OnResultShown);
}

void ResultHistory::OnResultShown(library::Bundle& bundle) {
  const ShownResult result = ShownResult::FromBundle(bundle);
  // A result that names no tool has no list to go to.
  if (result.tool.empty()) return;
  Remember(engine().preferences(), HistoryEntry::Of(result, static_cast<std::int64_t>(std::time(nullptr))));
}

}  // namespace app
