#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "app/history/HistoryEntry.hpp"
#include "engine/scene/Component.hpp"

namespace engine {
class Preferences;
}

namespace app::library {
class Bundle;
}

namespace app {

// Remembers every result a tool shows, heard on the bus, in the preferences
// database: one bounded record list per tool, each write committed before
// the next frame, so a kill loses at most the result being written.
class ResultHistory : public engine::Component {
 public:
  static constexpr std::size_t kKeep = 100;

  // Newest first; records this version cannot read are left out.
  static std::vector<HistoryEntry> Load(const engine::Preferences& preferences, const std::string& tool);
  static void Clear(engine::Preferences& preferences, const std::string& tool);
  static void Remember(engine::Preferences& preferences, const HistoryEntry& entry);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnResultShown(library::Bundle& bundle);
};

}  // namespace app
