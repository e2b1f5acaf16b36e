#pragma once
#include <cstdint>
#include <string>

#include "app/core/Bundle.hpp"

namespace app {

// One result a tool has just put in front of the user, as it travels on the
// bus under Messages::RESULT_SHOWN: sent once per result, at the moment it is
// shown. Speaking and the history listen; no tool knows either.
struct ShownResult {
  static constexpr const char* kBall = "ball";
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kRoulette = "roulette";
  static constexpr const char* kFingers = "fingers";
  static constexpr const char* kNumber = "number";

  std::string tool;    // one of the names above
  std::string text;    // as shown, in the interface language; a user's own text as typed
  std::string term;    // the term `text` was looked up from; empty for a text of the user's own
  std::string speech;  // what a voice reads out, in the interface language
  // The tool has a voice switch of its own (the ball) and speaks the result
  // itself; the app's switch leaves it alone.
  bool speaksItself = false;

  // What a tool knows beyond the text; zero or empty where it has none.
  std::string wheel;       // the roulette: the wheel's name
  std::int64_t value = 0;  // the number drawn
  std::int64_t min = 0;    // and its bounds, both included
  std::int64_t max = 0;
  int place = 0;           // the finger chosen, 1 for the first placed
  int count = 0;           // of how many fingers

  // Calls `visit(key, field)` for each field a history entry keeps as well,
  // under the key both store it by; `fields` is a ShownResult or a
  // HistoryEntry, so the bundle and the record cannot drift apart.
  template <typename Fields, typename Visit>
  static void ForEachKeptField(Fields& fields, Visit&& visit) {
    visit("text", fields.text);
    visit("wheel", fields.wheel);
    visit("min", fields.min);
    visit("max", fields.max);
    visit("place", fields.place);
    visit("count", fields.count);
  }

  library::Bundle ToBundle() const;
  // Keys that are missing read as the defaults above, so a listener never
  // throws on a sender that knows less.
  static ShownResult FromBundle(const library::Bundle& bundle);
  // Broadcasts this result under Messages::RESULT_SHOWN.
  void Publish() const;
};

}  // namespace app
