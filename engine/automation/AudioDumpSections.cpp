/*
 * Turns the logs of started sounds and spoken texts into JSON lists for a state dump, one entry
 * per event in the order the subsystem holds them.
 */
#include "engine/automation/AudioDumpSections.hpp"

#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/speech/Speech.hpp"

namespace engine {
namespace {

// Rounds to whole microseconds, so 1.23456789 is written as 1.234568.
double RoundedSeconds(double t) { return std::round(t * 1e6) / 1e6; }

}  // namespace

StateDump::Json SoundsDumpSection(Engine& engine) {
  StateDump::Json list = StateDump::Json::array();
  // A null lookup skips the loop and leaves the empty array, so the section is still a list.
  if (AudioSystem* audio = engine.FindSubsystem<AudioSystem>()) {
    for (const SoundEvent& e : audio->sounds()) {
      StateDump::Json entry;
      entry["t"] = RoundedSeconds(e.t);
      entry["clip"] = e.clip;
      entry["group"] = e.group;
      entry["volume"] = StateDump::Number(e.volume);
      entry["position"] = StateDump::Number(e.position);
      list.push_back(std::move(entry));
    }
  }
  return list;
}

StateDump::Json SpeechDumpSection(Engine& engine) {
  StateDump::Json list = StateDump::Json::array();
  // Speech follows the same rule: no subsystem gives an empty list.
  if (Speech* speech = engine.FindSubsystem<Speech>()) {
    for (const Utterance& u : speech->utterances()) {
      StateDump::Json entry;
      entry["t"] = RoundedSeconds(u.t);
      entry["text"] = u.text;
      entry["locale"] = u.locale;
      list.push_back(std::move(entry));
    }
  }
  return list;
}

}  // namespace engine
